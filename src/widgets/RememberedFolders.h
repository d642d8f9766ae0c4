#pragma once

#include <QString>

// The kinds of file whose dialogs remember their folder across runs.
enum class FileKind { Settings, DateList };

// Where the file dialogs of one kind of file start: the folder of the file
// of that kind chosen last.
class RememberedFolder {
public:
    // Kept for this run only; the user's documents folder (or home) before
    // the first file.
    RememberedFolder() = default;
    // Kept across runs, while the folder exists; the documents folder (or
    // home) before that.
    explicit RememberedFolder(FileKind kind);

    QString Start() const;
    // Keeps the folder of `fileName` for the next dialog.
    void Remember(const QString& fileName);

private:
    QString key_;  // in the program's QSettings; empty when kept for this run
    QString folder_;
};
