#pragma once

class ArgumentReader;
class QTextStream;

// The commands of zendaly-cli. Each reads the arguments after its name,
// writes its output on `out` and returns the exit status; bad input or a
// failed file throws a CommandError before anything is written; warnings
// that do not stop it go to `err`.
int RunHolidays(ArgumentReader& args, QTextStream& out, QTextStream& err);  // HolidaysCommand.cpp
int RunCount(ArgumentReader& args, QTextStream& out, QTextStream& err);     // CountCommand.cpp
int RunDate(ArgumentReader& args, QTextStream& out, QTextStream& err);      // DateCommand.cpp
int RunCalendar(ArgumentReader& args, QTextStream& out, QTextStream& err);  // CalendarCommand.cpp
int RunShow(ArgumentReader& args, QTextStream& out, QTextStream& err);      // ShowCommand.cpp
int RunConvert(ArgumentReader& args, QTextStream& out, QTextStream& err);   // ConvertCommand.cpp
int RunIcs(ArgumentReader& args, QTextStream& out, QTextStream& err);       // IcsCommand.cpp
