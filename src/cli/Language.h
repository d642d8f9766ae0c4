#pragma once

#include <QByteArray>
#include <QtGlobal>

// The language of the command line's messages and help: Japanese when the
// locale for messages is a Japanese one, English (the source) otherwise.

// The locale for messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty, as POSIX orders them; Japanese is "ja" or "ja_*".
// Inline, so that zendaly answers --help by the same rule without the
// command line's library.
inline bool IsJapaneseLocale(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang)
{
    for (const QByteArray& name : {lcAll, lcMessages, lang})
        if (!name.isEmpty()) return name == "ja" || name.startsWith("ja_") || name.startsWith("ja.");
    return false;
}

// The same for this process's environment.
inline bool EnvironmentAsksForJapanese()
{
    return IsJapaneseLocale(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

// Installs the Japanese translation, built into the program, when the
// environment asks for it. Needs the QCoreApplication.
void InstallCommandLineLanguage();

// Whether the Japanese translation is in force.
bool CommandLineSpeaksJapanese();
