#pragma once

#include "CountBreakdown.h"
#include "settings/DateText.h"

#include <QStringList>

// The breakdown as lines of fields joined by `separator` (a TAB for the
// clipboard, a comma for CSV): what was counted, the totals per reason, the
// rule set, then one line per removed day (date, weekday, reason).
QStringList BreakdownLines(const CountBreakdown& breakdown, const DateText& dateText, QChar separator);

// "日曜日 4日　祝日 1日　個別除外日 2日", the reasons with days, in the count's order.
QString BreakdownTotals(const CountBreakdown& breakdown);
// How holidays were judged: "現行の祝日法", "固定の規則" or "除外しない".
QString HolidayRuleText(const CountBreakdown& breakdown);
