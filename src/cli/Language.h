#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "platform/Platform.h"

// The language of the command line's messages and help: Japanese when the
// locale for messages is a Japanese one, English (the source) otherwise.

// The locale for messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty, as POSIX orders them; where none is, the user's
// interface language (Windows sets none of them). Japanese is "ja", "ja_*"
// or "ja.*" for the variables, "ja" or "ja-*" for the interface language.
// Inline, so that zendaly answers --help by the same rule without the
// command line's library.
inline bool IsJapaneseLocale(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang,
                             const QByteArray& userInterfaceLanguage = {})
{
    for (const QByteArray& name : {lcAll, lcMessages, lang})
        if (!name.isEmpty()) return name == "ja" || name.startsWith("ja_") || name.startsWith("ja.");
    return userInterfaceLanguage == "ja" || userInterfaceLanguage.startsWith("ja-");
}

// The same for this process's environment and user.
inline bool EnvironmentAsksForJapanese()
{
    return IsJapaneseLocale(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"), UserInterfaceLanguage());
}

// Installs the Japanese translation, built into the program, when the
// environment asks for it. Needs the QCoreApplication.
void InstallCommandLineLanguage();

// Whether the Japanese translation is in force.
bool CommandLineSpeaksJapanese();
