#pragma once

#include <QString>

// The kinds of file whose dialogs remember their own folder.
enum class FileKind { Settings, DateList };

// The folder a file dialog for `kind` starts in: the folder of the file of
// that kind chosen last, while it still exists; the user's documents folder
// (or home) before that.
QString StartFolder(FileKind kind);
// Keeps the folder of `fileName` for the next dialog of `kind`, across runs.
void RememberFolder(FileKind kind, const QString& fileName);
