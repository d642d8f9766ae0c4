/*
 * Stores one folder per kind of file in QSettings and finds a usable folder to start from.
 */
#include "RememberedFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString KeyOf(FileKind kind)
{
    return kind == FileKind::Settings ? QStringLiteral("Folders/Settings") : QStringLiteral("Folders/DateLists");
}

}  // namespace

QString StartFolder(FileKind kind)
{
    const QString remembered = QSettings().value(KeyOf(kind)).toString();
    // A folder deleted since, or on a drive now absent, fails this test and the documents folder
    // is tried.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolder(FileKind kind, const QString& fileName)
{
    // For /home/u/a.khl this stores /home/u.
    QSettings().setValue(KeyOf(kind), QFileInfo(fileName).absolutePath());
}
