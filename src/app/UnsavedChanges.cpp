/*
 * Keeps a status-bar label in step with the document's file name and its unsaved edits, and
 * decides whether those edits may be thrown away. The document's Changed signal leads to
 * ShowState. MayDiscard asks the user and may call the save callback, and a session that is ending
 * reaches it through MayEndSession. The document is held by reference, so it must outlive this
 * object.
 */
#include "UnsavedChanges.h"

#include "settings/EscapedText.h"
#include "settings/SettingsDocument.h"
#include "settings/Wording.h"
#include "widgets/Prompts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QSessionManager>

UnsavedChanges::UnsavedChanges(const SettingsDocument& document, QWidget* window, std::function<bool()> save)
    : QObject(window), document_(document), window_(window), save_(std::move(save))
{
    // The status bar of the main window, or of a window that has none (tests).
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    // QMainWindow::statusBar() makes a bar if there is none yet.
    status_ = new QLabel(mainWindow ? static_cast<QWidget*>(mainWindow->statusBar()) : window);
    status_->setObjectName(QStringLiteral("FileState"));
    if (mainWindow) mainWindow->statusBar()->addPermanentWidget(status_);
    ShowState();
    connect(&document_, &SettingsDocument::Changed, this, &UnsavedChanges::ShowState);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!MayEndSession(manager.allowsInteraction())) manager.cancel();
        // Ends the interaction that allowsInteraction() may have granted, so that other programs
        // can ask their own questions.
        manager.release();
    });
}

bool UnsavedChanges::IsModified() const { return document_.IsModified(); }

void UnsavedChanges::ShowState()
{
    const QString& file = document_.FileName();
    const QString name = file.isEmpty() ? Wording::NewSettings : EscapedText(QFileInfo(file).fileName());
    status_->setText(IsModified() ? name + QLatin1Char(' ') + Wording::ModifiedMark : name);
    status_->setToolTip(EscapedText(file));
}

bool UnsavedChanges::MayDiscard()
{
    if (!IsModified()) return true;
    switch (CurrentPrompts().Ask(window_, Wording::ConfirmSaveChanges, QStringLiteral("確認"))) {
    // A save that reports success but leaves the document modified still counts as a refusal.
    case Prompts::Answer::Yes: return save_() && !IsModified();
    case Prompts::Answer::No: return true;
    case Prompts::Answer::Cancel: break;
    }
    return false;
}

bool UnsavedChanges::MayEndSession(bool mayInteract)
{
    if (!IsModified()) return true;
    // Without leave to ask, the session is told that edits would be lost.
    return mayInteract && MayDiscard();
}
