/*
 * Gives tests plain global names for the windows of the current program; the pointers own nothing
 * and must be set anew whenever the program is replaced.
 */
#include "ProgramWindows.h"

TMainform* Mainform = nullptr;
TAboutBox* AboutBox = nullptr;
TkSetForm* kSetForm = nullptr;
TiSetForm* iSetForm = nullptr;
TDayInputForm* DayInputForm = nullptr;

void NameProgramWindows(const Program* program)
{
    Mainform = program ? program->MainWindow() : nullptr;
    AboutBox = program ? program->AboutWindow() : nullptr;
    kSetForm = program ? program->ListWindow() : nullptr;
    iSetForm = program ? program->WeekdayWindow() : nullptr;
    DayInputForm = program ? program->DateEntryWindow() : nullptr;
}
