#pragma once

#include <QString>

// The one-letter Japanese name of a weekday number (1 = 日 .. 7 = 土).
QString WeekdayLetter(int weekday);
