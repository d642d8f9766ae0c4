#pragma once

#include <QObject>
#include <QString>

class QMenu;

// The 最近使ったファイル submenu: the recent settings files (RecentFiles),
// newest first, each entry asking for its file to be opened.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu`, which it lives with.
    explicit RecentFilesMenu(QMenu* menu);

    // A settings file just opened or saved goes on top.
    void Note(const QString& fileName);
    // A file gone since leaves the list.
    void Forget(const QString& fileName);

signals:
    void OpenRequested(const QString& fileName);

private:
    void Refill();

    QMenu* menu_;
};
