#pragma once

#include <QIcon>

// The program's icon at the usual icon sizes, cheap to load at start.
QIcon ProgramIcon();
// The same drawn to any size.
QIcon ScalableProgramIcon();
