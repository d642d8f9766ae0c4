/*
 * Keeps a short list of file names in QSettings; each change reads the stored list, edits it and
 * writes it back whole.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Key = QStringLiteral("RecentFiles");

// One spelling per file, so that the same file opened from two places is
// listed once.
QString Canonical(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

void Store(const QStringList& list) { QSettings().setValue(Key, list); }

}  // namespace

QStringList WithRecentFile(QStringList list, const QString& fileName, int limit)
{
    // Removing before prepending moves a known file to the front. With limit 8, a ninth file
    // pushes out the last entry.
    list.removeAll(fileName);
    list.prepend(fileName);
    if (list.size() > limit) list.resize(limit);
    return list;
}

QStringList RecentFiles::List()
{
    QStringList list = QSettings().value(Key).toStringList();
    // Blank entries in the stored value are dropped here.
    list.removeAll(QString());
    if (list.size() > Limit) list.resize(Limit);
    return list;
}

void RecentFiles::Add(const QString& fileName) { Store(WithRecentFile(List(), Canonical(fileName), Limit)); }

void RecentFiles::Remove(const QString& fileName)
{
    QStringList list = List();
    list.removeAll(Canonical(fileName));
    Store(list);
}
