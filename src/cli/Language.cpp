#include "Language.h"

#include <QCoreApplication>
#include <QTranslator>

bool IsJapaneseLocale(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang)
{
    for (const QByteArray& name : {lcAll, lcMessages, lang})
        if (!name.isEmpty()) return name == "ja" || name.startsWith("ja_") || name.startsWith("ja.");
    return false;
}

void InstallCommandLineLanguage()
{
    if (!IsJapaneseLocale(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"))) return;
    static QTranslator japanese;
    if (japanese.load(QStringLiteral(":/i18n/zendaly-cli_ja.qm"))) QCoreApplication::installTranslator(&japanese);
}
