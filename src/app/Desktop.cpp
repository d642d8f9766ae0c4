// The main window on the desktop: files dropped on it and the window's place
// across runs. Opening a file goes through the file commands, as 開く does.
#include "main.h"

#include "FileCommands.h"
#include "UnsavedChanges.h"
#include "widgets/DroppedFile.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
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

    // A place saved on a larger screen: once shown, with its frame known,
    // the window is moved wholly onto this one.
    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
}

void TMainform::closeEvent(QCloseEvent* event)
{
    if (!Unsaved().MayDiscard()) return event->ignore();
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
    QTimer::singleShot(0, this, [this, fileName] { files_->OpenAfterAsking(fileName); });
}

