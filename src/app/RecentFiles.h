#pragma once

#include <QStringList>

// The settings files last opened or saved, newest first, kept in the
// program's QSettings so that the list outlives the run.
class RecentFiles {
public:
    static constexpr int Limit = 8;

    static QStringList List();
    static void Add(const QString& fileName);
    static void Remove(const QString& fileName);
};

// `list` with `fileName` in front, each file once, at most `limit` entries.
QStringList WithRecentFile(QStringList list, const QString& fileName, int limit);
