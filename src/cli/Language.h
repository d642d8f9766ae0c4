#pragma once

#include <QByteArray>

// The language of the command line's messages and help: Japanese when the
// locale for messages is a Japanese one, English (the source) otherwise.

// The locale for messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty, as POSIX orders them; Japanese is "ja" or "ja_*".
bool IsJapaneseLocale(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang);

// Installs the Japanese translation, built into the program, when the
// environment asks for it. Needs the QCoreApplication.
void InstallCommandLineLanguage();
