/*
 * Picks the folder of the help files by testing whether the help lies beside the program.
 */
#include "DataFolder.h"

#include "DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DataFolderFor(const QString& programFolder, const QString& installedRelative)
{
    const QDir program(programFolder);
    // Either form of the help is enough.
    if (QFileInfo::exists(program.filePath(QStringLiteral("zendaly.chm"))) ||
        QFileInfo::exists(program.filePath(QStringLiteral("help/index.html"))))
        return programFolder;
    // For example, /usr/bin with ../share/zendaly gives /usr/share/zendaly.
    return QDir::cleanPath(program.filePath(installedRelative));
}

QString DataFolder()
{
    return DataFolderFor(QCoreApplication::applicationDirPath(), QString::fromUtf8(ZendalyDataFromPrograms));
}
