#pragma once

#include "Prompts.h"
#include "RememberedFolders.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// One filter of a file dialog, shown as given ("csv ﾌｧｲﾙ(*.csv)"), and the
// suffix that a name typed without one gets when the filter was chosen.
struct FileFilter {
    QString name;
    QString suffix = {};
};

// The filter of every file, adding `suffix` (none unless given).
FileFilter AllFilesFilter(const QString& suffix = {});

// What a command asks for: to open or to save, the dialog's title and its
// filters, the first chosen to begin with.
struct FileNameQuestion {
    FileDialogMode mode;
    QString title;
    std::vector<FileFilter> filters;
};

// Asks through the prompts for a file name, in the dialog that starts in
// `folder` (the dialog's own start without one), and keeps the folder of the
// file chosen there. To save: a name typed without a suffix gets that of the
// filter chosen, and a completed name that exists is asked about before it
// may be replaced (the dialog asked about the name it was given). Nothing
// when cancelled, or when the file is not to be replaced.
std::optional<QString> AskFileName(QWidget* parent, const FileNameQuestion& question, RememberedFolder* folder);
