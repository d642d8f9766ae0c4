#pragma once

#include <QString>

// The one-letter Japanese name of a weekday number (1 = 日 .. 7 = 土).
QString WeekdayLetter(int weekday);

// The full Japanese name of a weekday number (1 = 日曜日 .. 7 = 土曜日).
QString WeekdayName(int weekday);
