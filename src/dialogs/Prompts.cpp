/*
 * Shows the program's messages and file dialogs through one replaceable Prompts object. Callers go
 * through CurrentPrompts, which gives the installed object or, when there is none, the Qt dialogs
 * of DialogPrompts. Both file methods end in Run, which uses QtFileFilters to turn a "|"-separated
 * filter string into Qt's list.
 */
#include "Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace {

class DialogPrompts : public Prompts {
public:
    void Warning(QWidget* parent, const QString& text, const QString& caption) override
    {
        QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
    }

    bool Question(QWidget* parent, const QString& text, const QString& caption) override
    {
        // Enter answers yes; anything but the Yes button, closing the box included, counts as no.
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    void Information(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void Error(QWidget* parent, const QString& text) override
    {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    }

    std::optional<FileChoice> OpenFile(QWidget* parent, const QString& title, const QString& filter,
                                       const QString& folder) override
    {
        return Run(parent, title, filter, folder, QFileDialog::AcceptOpen);
    }

    std::optional<FileChoice> SaveFile(QWidget* parent, const QString& title, const QString& filter,
                                       const QString& folder) override
    {
        return Run(parent, title, filter, folder, QFileDialog::AcceptSave);
    }

    bool OpenDocument(const QString& path) override
    {
        // The desktop reports success as soon as its opener has started, so
        // ask first whether any application takes this kind of file.
        if (!HasApplicationFor(QMimeDatabase().mimeTypeForFile(path).name())) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    static bool HasApplicationFor(const QString& mimeType)
    {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        // The wait fails both when xdg-mime cannot be started and when it takes over three
        // seconds; the calling thread is blocked meanwhile.
        if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit)
            return true;  // no way to ask: let the desktop try
        // xdg-mime prints the default application's desktop file name, so blank output means that
        // none is set.
        return !query.readAllStandardOutput().trimmed().isEmpty();
    }

    static std::optional<FileChoice> Run(QWidget* parent, const QString& title, const QString& filter,
                                         const QString& folder, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, title, folder);
        const QStringList filters = QtFileFilters(filter);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(mode);
        // A typed name that does not exist is the caller's to report, an
        // existing one is replaced without a question, and no extension is
        // added behind the user's back.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // The filter number counts from 1: the second of two filters has index 1 and gives 2. A
        // selected filter not found in the list has index -1 and gives 0.
        return FileChoice{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
};

std::unique_ptr<Prompts>& Installed()
{
    // Local to the function, so that it exists at first use, even from another file's static
    // initialiser. Null means that nothing is installed.
    static std::unique_ptr<Prompts> prompts;
    return prompts;
}

}  // namespace

// A reference to an installed object holds only until the next InstallPrompts, whose returned
// owner may destroy it.
Prompts& CurrentPrompts()
{
    static DialogPrompts dialogs;
    return Installed() ? *Installed() : dialogs;
}

std::unique_ptr<Prompts> InstallPrompts(std::unique_ptr<Prompts> prompts)
{
    // Hands back the owner of the previous object, so a caller can put it back later; installing
    // null brings the Qt dialogs back.
    return std::exchange(Installed(), std::move(prompts));
}

QStringList QtFileFilters(const QString& filter)
{
    // "name|pattern|name|pattern": Qt needs only the names, which carry the patterns.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes every second part: "Text (*.txt)|*.txt|All (*)|*" gives "Text (*.txt)" and "All (*)".
    // A last name without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    return filters;
}
