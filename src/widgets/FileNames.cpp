/*
 * Asks for a file name through the current prompts and finishes the answer. The folder is
 * remembered as soon as a name is chosen, so it stays remembered even when the user then declines
 * to replace a file.
 */
#include "FileNames.h"

#include "files/FileAccess.h"
#include "settings/Wording.h"

#include <QFileInfo>

FileFilter AllFilesFilter(const QString& suffix) { return {QStringLiteral("すべてのﾌｧｲﾙ(*.*)"), suffix}; }

std::optional<QString> AskFileName(QWidget* parent, const FileNameQuestion& question, RememberedFolder* folder)
{
    QStringList filters;
    for (const FileFilter& filter : question.filters) filters << filter.name;
    const auto choice =
        CurrentPrompts().ChooseFile(parent, question.mode, question.title, filters, folder ? folder->Start() : QString());
    if (!choice || choice->name.isEmpty()) return std::nullopt;
    if (folder) folder->Remember(choice->name);
    if (question.mode == FileDialogMode::Open) return choice->name;

    QString name = choice->name;
    // filterIndex counts from 1. A 0 becomes -1 and wraps to the largest size_t, which fails the
    // bound below, so no suffix is added.
    const std::size_t filter = std::size_t(choice->filterIndex - 1);
    if (FileExtension(name).isEmpty() && filter < question.filters.size()) name += question.filters[filter].suffix;
    if (name != choice->name && QFileInfo::exists(name) &&
        !CurrentPrompts().ReplaceQuestion(parent, Wording::ConfirmReplace(QFileInfo(name).fileName()),
                                          QStringLiteral("確認")))
        return std::nullopt;
    return name;
}
