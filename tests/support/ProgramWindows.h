#pragma once

#include "app/Application.h"

// The windows of the program a test made, by the names a user knows them
// by; set while a test's Program exists, null otherwise.
extern TMainform* Mainform;
extern TAboutBox* AboutBox;
extern TkSetForm* kSetForm;
extern TiSetForm* iSetForm;
extern TDayInputForm* DayInputForm;

// Points the names above at `program`'s windows, or at nothing.
void NameProgramWindows(const Program* program);
