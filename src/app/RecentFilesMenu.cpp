/*
 * Mirrors the stored list of recent files in a menu, which is rebuilt after every change.
 */
#include "RecentFilesMenu.h"

#include "RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu* menu) : QObject(menu), menu_(menu) { Refill(); }

void RecentFilesMenu::Note(const QString& fileName)
{
    RecentFiles::Add(fileName);
    Refill();
}

void RecentFilesMenu::Forget(const QString& fileName)
{
    RecentFiles::Remove(fileName);
    Refill();
}

void RecentFilesMenu::Refill()
{
    // Later, as the action that asked for this may be running.
    for (QAction* old : menu_->actions()) {
        // The old action leaves the menu and its children now, so that its object name does not
        // clash with the new entry's, but is deleted once control is back in the event loop.
        menu_->removeAction(old);
        old->setParent(nullptr);
        old->deleteLater();
    }
    const QStringList files = RecentFiles::List();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The number goes in first, so a percent sign in the path is not taken for a place marker.
        QAction* action = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setData(files[i]);
        const QString fileName = files[i];
        connect(action, &QAction::triggered, this, [this, fileName] { emit OpenRequested(fileName); });
    }
    menu_->menuAction()->setEnabled(!files.isEmpty());
}
