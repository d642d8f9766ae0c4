#pragma once

#include "DayBreakdown.h"
#include "settings/DateText.h"

#include <QStringList>

// The breakdown as lines of fields joined by `separator` (a TAB for the
// clipboard, a comma for CSV): what was counted, the totals per reason, the
// rule set, then one line per removed day (date, weekday, reason). Under the
// fixed table a day the current law judges otherwise has its mark in a fourth
// field.
QStringList BreakdownLines(const DayBreakdown& breakdown, const DateText& dateText, QChar separator);

// "日曜日 4日　祝日 1日　個別除外日 2日", the reasons with days, in the count's order.
QString BreakdownTotals(const DayBreakdown& breakdown);
// How holidays were judged: "現行の祝日法", "固定の規則表" or "除外しない".
QString HolidayRuleText(const DayBreakdown& breakdown);
// What the current law says of a day on which it judges otherwise than the
// fixed table (DayBreakdown::CurrentLawDifferences): "現行法では天皇誕生日" or
// "現行法では祝日でない".
QString CurrentLawMark(DaySerial day);

// 日曜日 for a day on an excluded weekday, the holiday's name, or 個別除外日.
QString ReasonText(const RemovedDay& removed, bool currentLaw);

// "結果：あと20日　(計算時間：0ms)"
QString ResultText(int count, qint64 elapsedMilliseconds);
