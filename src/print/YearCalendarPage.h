#pragma once

#include "count/PeriodTotals.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPainter;

// The year calendar drawn with QPainter only (Qt GUI, no widgets), so that
// the window, the printer, the PDF and the command line draw the same page.

// The colours of the marks: those of the drop-down calendars.
struct CalendarColours {
    QColor text{Qt::black};
    QColor dimmed{160, 160, 160};      // an excluded weekday
    QColor holiday{204, 0, 0};
    QColor listed{0, 120, 215, 70};    // background of a listed date
    QColor outline{0, 0, 0};           // today
    QColor rule{190, 190, 190};        // the lines of the grid
    QColor paper{Qt::white};
};

// One month as the calendar draws it.
struct MonthSheet {
    int year = 1, month = 1;
    bool mondayFirst = false;
    bool eraDates = false;  // titled in its era: 令和9年4月
    std::vector<DayClass> days;  // every day of the month, in order
    PeriodTotals totals;
};

struct YearSheet {
    QString title;
    bool mondayFirst = false;
    YearTotals totals;
    std::array<MonthSheet, 12> months;
};

// The twelve months from `startMonth` of `year`. Precondition: they lie in 0001..9999.
YearSheet MakeYearSheet(const ExclusionSettings& settings, int year, int startMonth, bool mondayFirst,
                        const QString& title);
// The same under a counter built already (one with days beside the list).
YearSheet MakeYearSheet(const DayCounter& counter, int year, int startMonth, bool mondayFirst, const QString& title);

// 「2027年 年間休日カレンダー」, 「2027年度 年間休日カレンダー」 (from April),
// 「2027年5月〜2028年4月 年間休日カレンダー」; in eras 「令和9年 …」,
// 「令和9年度 …」 and 「令和9年5月〜令和10年4月 …」 (西暦 before 1873).
QString DefaultCalendarTitle(int year, int startMonth, bool eraDates = false);
QString MonthTitle(int year, int month, bool eraDates = false);  // 2027年4月, 令和9年4月
QString MonthTotalsText(const PeriodTotals& totals);        // 稼働日 20日　休日 10日
QString YearTotalsText(const PeriodTotals& totals);         // 稼働日数 …　年間休日数 …
QString ReasonTotalsText(const PeriodTotals& totals);       // 曜日 …　祝日 …　個別除外日 …
// The weekday letter of column 0..6.
QString ColumnLetter(int column, bool mondayFirst);

// The cells of a month drawn in `area`: a title line, the weekday letters,
// six weeks and a line of totals.
class MonthLayout {
public:
    // Without totals the six weeks take the whole height.
    explicit MonthLayout(const QRectF& area, bool withTotals = true);
    QRectF Title() const;
    QRectF Letter(int column) const;
    QRectF Cell(int week, int column) const;
    QRectF Totals() const;
    QRectF Grid() const;  // the letters and the six weeks

    // The cell of a day of the sheet's month.
    QRectF CellOf(const MonthSheet& sheet, DaySerial day) const;
    // The day of the month under `point`, if any.
    std::optional<DaySerial> DayAt(const MonthSheet& sheet, QPointF point) const;

private:
    QRectF area_;
    double line_;
};

// The text and fill of a day as the drop-down calendars mark it, by what the
// count does with it.
struct DayLook {
    QColor text;
    std::optional<QColor> fill;
    bool bold = false;
};
DayLook LookOf(const DayClass& day, const CalendarColours& colours);

// `today` is outlined when it lies in the month; 0 for none. The totals
// line is left out when the caller shows the totals itself.
void PaintMonth(QPainter& painter, const QRectF& area, const MonthSheet& sheet, const CalendarColours& colours,
                const QFont& font, DaySerial today = 0, bool withTotals = true);

// The whole year on one page: the title, a legend, the twelve months
// (4 columns by 3 rows) and the totals of the year.
void PaintYearPage(QPainter& painter, const QRectF& page, const YearSheet& sheet);

// The face the calendar prints in: a Japanese Gothic.
QFont CalendarFont();

// Writes the page as an A4 landscape PDF with its fonts embedded; the file
// is replaced whole or not at all. The reason when it could not be written.
std::optional<QString> WriteYearCalendarPdf(const QString& fileName, const YearSheet& sheet);
// The PDF's bytes.
QByteArray YearCalendarPdf(const YearSheet& sheet);
