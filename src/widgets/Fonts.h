#pragma once

#include <QFont>

// The face the windows ask for, with the Japanese faces that stand in for it
// where it is not installed.
void InstallFontSubstitutes();
QFont GothicFont(int pixelSize);
