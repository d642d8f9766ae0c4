#pragma once

#include "count/PeriodTotals.h"

#include <QString>
#include <QStringList>

#include <optional>

// The year calendar on the command line: the totals as tab-separated lines,
// or the window's PDF.

// One line per month "YYYY-MM<TAB>days<TAB>counted<TAB>weekday<TAB>holiday<TAB>listed",
// then "total<TAB>…" for the twelve.
QString CalendarTsv(const YearTotals& totals);

// True when the arguments ask for a PDF, which needs a QGuiApplication (on
// the offscreen platform: no display is needed).
bool NeedsPainting(const QStringList& arguments);

// Writes the PDF of the year under `title` (the window's default when
// empty); the reason when it could not be written.
using CalendarPdfWriter = std::optional<QString> (*)(const QString& fileName, const DayCounter& counter, int year,
                                                     int startMonth, bool mondayFirst, const QString& title);
// Only zendaly-calendar-pdf, which links Qt GUI, sets one; without it
// calendar --pdf fails with exit status 2.
void SetCalendarPdfWriter(CalendarPdfWriter writer);

// The PDF helper beside the program or in its libexec folder; empty when it
// is not installed.
QString CalendarPdfHelper(const QString& programFolder);
inline constexpr const char* CalendarPdfHelperName = "zendaly-calendar-pdf";
