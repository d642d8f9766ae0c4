#pragma once

#include <QString>

// The folder that holds the help (zendaly.chm and help/): beside the program
// in a build tree, else the installed data folder.
QString DataFolder();

// The choice itself, for a program in `programFolder`: that folder when the
// help is there, else `installedRelative` (a path from the program's folder)
// made absolute.
QString DataFolderFor(const QString& programFolder, const QString& installedRelative);
