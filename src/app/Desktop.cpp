// The main window on the desktop: files dropped on it, the recent files and
// the window's place across runs.
#include "main.h"

#include "RecentFiles.h"
#include "RememberedFolders.h"
#include "UnsavedChanges.h"
#include "widgets/DroppedFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>

namespace {

const QString GeometryKey = QStringLiteral("MainWindow/Geometry");

}  // namespace

void TMainform::createDesktopLinks()
{
    setAcceptDrops(true);
    // The summary is read-only; a file dropped on it opens like one dropped
    // anywhere else on the window.
    Memo1->setAcceptDrops(false);
    Memo1->viewport()->setAcceptDrops(false);

    // Qt keeps a restored window on the screen when the screens changed.
    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    ShowRecentFiles();
}

void TMainform::closeEvent(QCloseEvent* event)
{
    if (!unsaved_->MayDiscard()) return event->ignore();
    QSettings().setValue(GeometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

void TMainform::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainform::dropEvent(QDropEvent* event)
{
    const QString fileName = DroppedFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    // Asked once the drop is over, so that the dragging program is not held by the question.
    QTimer::singleShot(0, this, [this, fileName] {
        if (unsaved_->MayDiscard()) LoadSettings(fileName);
    });
}

void TMainform::NoteSettingsFile(const QString& fileName)
{
    RecentFiles::Add(fileName);
    RememberFolder(FileKind::Settings, fileName);
    ShowRecentFiles();
}

void TMainform::OpenRecentFile(const QString& fileName)
{
    // A file gone since is taken off the list; opening it still tells the
    // user so, as Open does.
    if (!unsaved_->MayDiscard()) return;
    if (!QFileInfo::exists(fileName)) {
        RecentFiles::Remove(fileName);
        ShowRecentFiles();
    }
    LoadSettings(fileName);
}

void TMainform::ShowRecentFiles()
{
    QMenu* menu = findChild<QMenu*>(QStringLiteral("Recent1"));
    // Later, as the action that asked for this may be running.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->setParent(nullptr);
        old->deleteLater();
    }
    const QStringList files = RecentFiles::List();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setData(files[i]);
        const QString fileName = files[i];
        connect(action, &QAction::triggered, this, [this, fileName] { OpenRecentFile(fileName); });
    }
    menu->menuAction()->setEnabled(!files.isEmpty());
}
