// The main window on the desktop: files dropped on it, the recent files and
// the window's place across runs. Opening a file goes through the file
// commands, as 開く does.
#include "main.h"

#include "RecentFilesMenu.h"
#include "UnsavedChanges.h"
#include "widgets/DroppedFile.h"

#include <QCloseEvent>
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

    recentFiles_ = new RecentFilesMenu(findChild<QMenu*>(QStringLiteral("Recent1")));
    connect(recentFiles_, &RecentFilesMenu::OpenRequested, this, &TMainform::OpenRecentFile);
    connect(this, &TMainform::SettingsFileUsed, recentFiles_, &RecentFilesMenu::Note);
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

void TMainform::OpenRecentFile(const QString& fileName)
{
    // A file gone since is taken off the list; opening it still tells the
    // user so, as Open does.
    if (!unsaved_->MayDiscard()) return;
    if (!QFileInfo::exists(fileName)) recentFiles_->Forget(fileName);
    LoadSettings(fileName);
}
