/*
 * Installs the built-in Japanese messages when the environment asks for them and records whether
 * that succeeded.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {
bool japaneseInstalled = false;
}

void InstallCommandLineLanguage()
{
    if (!EnvironmentAsksForJapanese()) return;
    // Static because the application keeps just a pointer to the translator.
    static QTranslator japanese;
    if (japanese.load(QStringLiteral(":/i18n/zendaly-cli_ja.qm")))
        japaneseInstalled = QCoreApplication::installTranslator(&japanese);
}

bool CommandLineSpeaksJapanese() { return japaneseInstalled; }
