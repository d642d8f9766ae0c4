#pragma once

#include "settings/Wording.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

enum class FileDialogMode { Open, Save };

// A file chosen in a file dialog, with the filter choice (counted from 1)
// that was selected when the dialog closed.
struct FileChoice {
    QString name;
    int filterIndex = 1;
};

// Everything the program asks of the user or the desktop: message boxes,
// file dialogs and opening a document. The windows go through this seam so
// that tests can script the answers instead of waiting on modal boxes.
class Prompts {
public:
    virtual ~Prompts() = default;

    // Warning icon, OK button; caption "警告" unless given.
    virtual void Warning(QWidget* parent, const QString& text, const QString& caption) = 0;
    // Warning icon, Yes and No with Yes as default; true on Yes.
    virtual bool Question(QWidget* parent, const QString& text, const QString& caption) = 0;
    // Before a file is replaced: as the file dialog's own question, with No
    // as default, since the careless answer must not destroy the file.
    virtual bool ReplaceQuestion(QWidget* parent, const QString& text, const QString& caption)
    {
        return Question(parent, text, caption);
    }
    // Question icon, はい, いいえ and キャンセル whatever the locale, はい as
    // default and Escape for キャンセル.
    enum class Answer { Yes, No, Cancel };
    virtual Answer Ask(QWidget* parent, const QString& text, const QString& caption) = 0;
    // No icon, OK button, the application's title as caption.
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // Error icon, OK button.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // A file dialog; each filter is shown as given, "name(*.a *.b)". A save
    // dialog asks before the file chosen in it is replaced. Nothing when
    // cancelled. The program asks through AskFileName (FileNames.h).
    virtual std::optional<FileChoice> ChooseFile(QWidget* parent, FileDialogMode mode, const QString& title,
                                                 const QStringList& filters, const QString& folder) = 0;
    // Hands a file to the desktop's viewer; false when nothing could open it.
    virtual bool OpenDocument(const QString& path) = 0;
};

// The prompts in use: the real dialogs unless a test installed others.
Prompts& CurrentPrompts();
// Installs `prompts` and returns the previous ones (empty for the real dialogs).
std::unique_ptr<Prompts> InstallPrompts(std::unique_ptr<Prompts> prompts);

using Wording::WarningCaption;
// The application's title: the main window's caption and that of the information boxes.
inline const QString ApplicationTitle = QStringLiteral("ゼンダリ");

// The least width of a message box, so that the window manager shows its
// whole caption beside the frame's buttons.
inline constexpr int CaptionRoomPixels = 260;
