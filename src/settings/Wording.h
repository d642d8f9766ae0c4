#pragma once

#include <QString>

// The one-letter Japanese name of a weekday number (1 = 日 .. 7 = 土).
QString WeekdayLetter(int weekday);

// The full Japanese name of a weekday number (1 = 日曜日 .. 7 = 土曜日).
QString WeekdayName(int weekday);

// Why the count took out a listed day: 個別除外日.
QString ListedDateReason();
