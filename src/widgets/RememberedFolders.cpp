/*
 * Keeps the folder of the file chosen last, in QSettings when built with a kind and otherwise in
 * the object alone, and gives it back as the next dialog's start.
 */
#include "RememberedFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

RememberedFolder::RememberedFolder(FileKind kind)
    : key_(kind == FileKind::Settings ? QStringLiteral("Folders/Settings") : QStringLiteral("Folders/DateLists"))
{
}

QString RememberedFolder::Start() const
{
    if (key_.isEmpty() && !folder_.isEmpty()) return folder_;
    const QString remembered = key_.isEmpty() ? QString() : QSettings().value(key_).toString();
    // A stored folder may have been deleted or be on a drive now absent, so it counts only while
    // it is a directory.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    // Never the working folder, which is the install folder when started
    // from the Start menu.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberedFolder::Remember(const QString& fileName)
{
    // "C:/data/a.txt" is kept as "C:/data"; a relative name is first resolved against the working
    // folder.
    const QString folder = QFileInfo(fileName).absolutePath();
    if (key_.isEmpty())
        folder_ = folder;
    else
        QSettings().setValue(key_, folder);
}
