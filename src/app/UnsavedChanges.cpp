#include "UnsavedChanges.h"

#include "settings/EscapedText.h"
#include "settings/Wording.h"
#include "widgets/Prompts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QSessionManager>

UnsavedChanges::UnsavedChanges(const ExclusionSettings& settings, QMainWindow* window, std::function<bool()> save)
    : QObject(window), settings_(settings), window_(window), status_(new QLabel(window->statusBar())),
      save_(std::move(save)), saved_(settings)
{
    status_->setObjectName(QStringLiteral("FileState"));
    window->statusBar()->addPermanentWidget(status_);
    ShowState();
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!MayEndSession(manager.allowsInteraction())) manager.cancel();
        manager.release();
    });
}

void UnsavedChanges::MarkSaved()
{
    saved_ = SettingsSnapshot(settings_);
    ShowState();
}

bool UnsavedChanges::IsModified() const { return !saved_.Matches(settings_); }

void UnsavedChanges::ShowState()
{
    const QString& file = settings_.CurrentFileName;
    const QString name = file.isEmpty() ? Wording::NewSettings : EscapedText(QFileInfo(file).fileName());
    status_->setText(IsModified() ? name + QLatin1Char(' ') + Wording::ModifiedMark : name);
    status_->setToolTip(EscapedText(file));
}

bool UnsavedChanges::MayDiscard()
{
    if (!IsModified()) return true;
    switch (CurrentPrompts().Ask(window_, Wording::ConfirmSaveChanges, QStringLiteral("確認"))) {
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
