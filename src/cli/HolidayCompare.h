#pragma once

#include <QStringList>
#include <QTextStream>

// zendaly-cli holidays --compare FILE [--era]: the differences between the
// Cabinet Office's holiday list in FILE and the program's current-law
// holidays over the list's years, one line each:
//   DATE<TAB>only in the file<TAB><TAB>the file's name
//   DATE<TAB>only in the program<TAB>the program's name<TAB>
//   DATE<TAB>name differs<TAB>the program's name<TAB>the file's name
// `arguments` are those after `holidays`. Returns the exit status: 0 when
// they agree (nothing printed), 3 when they differ; throws a CommandError
// (status 2) when FILE cannot be read or is no such list (the line and why).
int RunHolidayCompare(const QStringList& arguments, QTextStream& out);

// True when the arguments after `holidays` ask for a comparison.
bool AsksForHolidayCompare(const QStringList& arguments);
