#pragma once

class ArgumentReader;
class QTextStream;

// The commands of zendaly-cli. Each reads the arguments after its name,
// writes its output on `out` and returns the exit status; bad input or a
// failed file throws a CommandError before anything is written.
int RunHolidays(ArgumentReader& args, QTextStream& out);  // HolidaysCommand.cpp
int RunCount(ArgumentReader& args, QTextStream& out);     // CountCommand.cpp
int RunDate(ArgumentReader& args, QTextStream& out);      // DateCommand.cpp
int RunCalendar(ArgumentReader& args, QTextStream& out);  // CalendarCommand.cpp
int RunShow(ArgumentReader& args, QTextStream& out);      // ShowCommand.cpp
int RunConvert(ArgumentReader& args, QTextStream& out);   // ConvertCommand.cpp
