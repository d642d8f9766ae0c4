/*
 * Builds a calendar of twelve months with counted and excluded days, and paints it on one page or
 * into a PDF. MakeYearSheet does the counting and classifying up front, so painting only reads the
 * finished YearSheet. PaintYearPage lays out title, legend, totals and a grid of months and hands
 * each month to PaintMonth, which takes positions from MonthLayout and colours from LookOf. DayAt
 * searches the same cells that PaintMonth draws in, so a point on the page and the day painted
 * there agree as long as both use the same area and withTotals.
 */
#include "YearCalendarPage.h"

#include "calendar/JapaneseEra.h"
#include "count/DayCounter.h"
#include "files/FileAccess.h"
#include "settings/Wording.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Six rows are the most a month can need: with 31 days starting in the last column, 6 blank cells
// and 31 days make 37, more than the 35 of five rows.
constexpr int WeekRows = 6;

// The day before the first of the next month, which takes care of leap years; December has to step
// into the next year because there is no month 13.
DaySerial LastDayOfMonth(int year, int month)
{
    return (month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1)) - 1;
}

// The column of weekday w (1 = Sunday).
int ColumnOfWeekday(int weekday, bool mondayFirst) { return mondayFirst ? (weekday + 5) % 7 : weekday - 1; }

// Sizes are in pixels so that text scales with the layout and not with the device's resolution.
// The fraction is cut off, and the floor of 1 is there because Qt refuses a pixel size of zero.
QFont Sized(QFont font, double pixels, bool bold = false)
{
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(bold);
    return font;
}

}  // namespace

// Makes a counter for this one sheet; a caller that already has a DayCounter can use the other
// overload.
YearSheet MakeYearSheet(const ExclusionSettings& settings, int year, int startMonth, bool mondayFirst,
                        const QString& title)
{
    return MakeYearSheet(DayCounter(settings), year, startMonth, mondayFirst, title);
}

// Classifies the whole span in one call and then cuts the result into months. The cutting relies
// on ClassifyDays giving one entry per day in date order, from the first day of startMonth to the
// last day of the twelfth month.
YearSheet MakeYearSheet(const DayCounter& counter, int year, int startMonth, bool mondayFirst, const QString& title)
{
    YearSheet sheet;
    sheet.title = title;
    sheet.mondayFirst = mondayFirst;
    sheet.totals = TotalsOfYear(counter, year, startMonth);
    const DaySerial first = EncodeDate(year, startMonth, 1);
    const int lastYear = sheet.totals.YearOf(11), lastMonth = sheet.totals.MonthOf(11);
    const std::vector<DayClass> days = ClassifyDays(counter, first, LastDayOfMonth(lastYear, lastMonth));
    auto next = days.begin();
    for (int i = 0; i < 12; ++i) {
        MonthSheet& month = sheet.months[std::size_t(i)];
        month.year = sheet.totals.YearOf(i);
        month.month = sheet.totals.MonthOf(i);
        month.mondayFirst = mondayFirst;
        month.totals = sheet.totals.months[std::size_t(i)];
        // Last day minus first day plus one is the month's length, 31 for January; `next` then
        // stands on the first day of the following month.
        const auto end = next + (LastDayOfMonth(month.year, month.month) - EncodeDate(month.year, month.month, 1) + 1);
        month.days.assign(next, end);
        next = end;
    }
    return sheet;
}

namespace {

// 2027年 or 令和9年, as of the first day of `month`.
QString YearText(int year, int month, bool eraDates)
{
    if (eraDates) {
        // The month matters because an era can begin within a year: April 2019 is still 平成, May
        // 2019 is 令和. A date without an era falls through to the western year.
        if (const auto era = EraOf(EncodeDate(year, month, 1))) return QString::fromStdString(EraYearText(*era));
    }
    return QStringLiteral("%1年").arg(year);
}

}  // namespace

// Three forms: a calendar year from January, a fiscal year from April, and otherwise the first and
// last month. Year 2027 with startMonth 10 gives 2027年10月〜2028年9月.
QString DefaultCalendarTitle(int year, int startMonth, bool eraDates)
{
    if (startMonth == 1) return QStringLiteral("%1 年間休日カレンダー").arg(YearText(year, 1, eraDates));
    if (startMonth == 4) {
        if (eraDates) {
            // Without an era text for the fiscal year, the western form below is used.
            if (const auto fiscal = FiscalYearEraText(year))
                return QStringLiteral("%1 年間休日カレンダー").arg(QString::fromStdString(*fiscal));
        }
        return QStringLiteral("%1年度 年間休日カレンダー").arg(year);
    }
    // startMonth is at least 2 here, since January has returned above, so endMonth cannot become
    // 0.
    const int endYear = year + 1, endMonth = startMonth - 1;
    return QStringLiteral("%1〜%2 年間休日カレンダー")
        .arg(MonthTitle(year, startMonth, eraDates), MonthTitle(endYear, endMonth, eraDates));
}

QString MonthTitle(int year, int month, bool eraDates)
{
    return QStringLiteral("%1%2月").arg(YearText(year, month, eraDates)).arg(month);
}

QString MonthTotalsText(const PeriodTotals& totals)
{
    return QStringLiteral("稼働日 %1日　休日 %2日").arg(totals.counted).arg(totals.Removed());
}

QString YearTotalsText(const PeriodTotals& totals)
{
    return QStringLiteral("稼働日数 %1日　年間休日数 %2日").arg(totals.counted).arg(totals.Removed());
}

QString ReasonTotalsText(const PeriodTotals& totals)
{
    // Each arg() fills the lowest-numbered marker left, so the calls must stay in the order of the
    // markers.
    return QStringLiteral("曜日 %1日　祝日 %2日　%3 %4日")
        .arg(totals.weekday)
        .arg(totals.holiday)
        .arg(ListedDateReason())
        .arg(totals.listed);
}

// The inverse of ColumnOfWeekday, so letters and days line up. With Monday first, column 0 gives
// weekday 2 (Monday) and column 6 gives weekday 1 (Sunday).
QString ColumnLetter(int column, bool mondayFirst)
{
    return WeekdayLetter(mondayFirst ? (column + 1) % 7 + 1 : column + 1);
}

// The height is shared out in equal lines: one for the title, one for the weekday letters, six for
// the weeks and 1.2 for the totals if wanted. An area 92 high with totals gives lines of 10.
MonthLayout::MonthLayout(const QRectF& area, bool withTotals)
    : area_(area), line_(area.height() / (2 + WeekRows + (withTotals ? 1.2 : 0.0)))
{
}

QRectF MonthLayout::Title() const { return {area_.left(), area_.top(), area_.width(), line_}; }

QRectF MonthLayout::Grid() const { return {area_.left(), area_.top() + line_, area_.width(), line_ * (1 + WeekRows)}; }

QRectF MonthLayout::Letter(int column) const
{
    const double width = area_.width() / 7;
    return {area_.left() + column * width, area_.top() + line_, width, line_};
}

QRectF MonthLayout::Cell(int week, int column) const
{
    const double width = area_.width() / 7;
    return {area_.left() + column * width, area_.top() + line_ * (2 + week), width, line_};
}

// Takes what is left below the sixth week, down to the bottom of the area; without totals that is
// practically nothing.
QRectF MonthLayout::Totals() const
{
    return {area_.left(), area_.top() + line_ * (2 + WeekRows), area_.width(), area_.bottom() - (area_.top() + line_ * (2 + WeekRows))};
}

// Counts cells from the top left of the grid. In a month whose first day falls in column 6, the
// 31st has index 6 + 30 = 36, which is row 5, column 1.
QRectF MonthLayout::CellOf(const MonthSheet& sheet, DaySerial day) const
{
    const DaySerial first = EncodeDate(sheet.year, sheet.month, 1);
    const int offset = ColumnOfWeekday(DayOfWeek(first), sheet.mondayFirst);
    const int index = offset + (day - first);  // [0, 41]
    return Cell(index / 7, index % 7);
}

// Blank cells, the title and the letters give nothing. QRectF::contains includes the edges, so a
// point on a border shared by two cells goes to the day that comes first in sheet.days.
std::optional<DaySerial> MonthLayout::DayAt(const MonthSheet& sheet, QPointF point) const
{
    for (const DayClass& day : sheet.days)
        if (CellOf(sheet, day.day).contains(point)) return day.day;
    return std::nullopt;
}

// The verdict picks the text colour, while the listed flag adds fill and bold on its own. A listed
// date whose verdict is Weekday therefore shows both marks: dimmed text on the listed fill.
DayLook LookOf(const DayClass& day, const CalendarColours& colours)
{
    DayLook look;
    look.text = colours.text;
    switch (day.verdict) {
    case DayVerdict::Weekday: look.text = colours.dimmed; break;
    case DayVerdict::Holiday: look.text = colours.holiday; break;
    case DayVerdict::Listed:
    case DayVerdict::Counted: break;
    }
    if (day.listed) {
        look.fill = colours.listed;
        look.bold = true;
    }
    return look;
}

// Font sizes are fractions of the layout's line height, so the month looks alike at any size. The
// painter's state is saved and restored, so the caller's pen and font survive.
void PaintMonth(QPainter& painter, const QRectF& area, const MonthSheet& sheet, const CalendarColours& colours,
                const QFont& font, DaySerial today, bool withTotals)
{
    const MonthLayout layout(area, withTotals);
    const double line = layout.Title().height();
    painter.save();
    painter.setFont(Sized(font, line * 0.72, true));
    painter.setPen(colours.text);
    painter.drawText(layout.Title(), Qt::AlignCenter, MonthTitle(sheet.year, sheet.month, sheet.eraDates));

    painter.setFont(Sized(font, line * 0.62));
    for (int column = 0; column < 7; ++column) {
        // Comparing letters finds Sunday in the first column or the last, whichever way the week
        // starts.
        const bool sunday = ColumnLetter(column, sheet.mondayFirst) == WeekdayLetter(1);
        painter.setPen(sunday ? colours.holiday : colours.text);
        painter.drawText(layout.Letter(column), Qt::AlignCenter, ColumnLetter(column, sheet.mondayFirst));
    }
    // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the scaling.
    painter.setPen(QPen(colours.rule, 0));
    painter.drawLine(layout.Letter(0).bottomLeft(), layout.Letter(6).bottomRight());

    const QFont plain = Sized(font, line * 0.62), bold = Sized(font, line * 0.62, true);
    for (const DayClass& day : sheet.days) {
        const QRectF cell = layout.CellOf(sheet, day.day);
        const DayLook look = LookOf(day, colours);
        // Fill, outline and number are drawn in this order so that none hides the next; the inset
        // of 1 keeps marks of neighbouring cells apart.
        if (look.fill) painter.fillRect(cell.adjusted(1, 1, -1, -1), *look.fill);
        if (day.day == today) {
            painter.setPen(QPen(colours.outline, std::max(1.0, line / 14)));
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
        painter.setFont(look.bold ? bold : plain);
        painter.setPen(look.text);
        painter.drawText(cell, Qt::AlignCenter, QString::number(DecodeDate(day.day).day));
    }

    if (withTotals) {
        painter.setPen(colours.text);
        painter.setFont(Sized(font, line * 0.58));
        painter.drawText(layout.Totals(), Qt::AlignHCenter | Qt::AlignTop, MonthTotalsText(sheet.totals));
    }
    painter.restore();
}

// Qt tries the families in this order, and the style hint guides its choice when none is
// installed.
QFont CalendarFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// All measures are multiples of `unit`, so the page keeps its proportions on a screen or in a PDF.
// They assume the shape of A4 landscape; another shape stretches only the widths of the months.
void PaintYearPage(QPainter& painter, const QRectF& page, const YearSheet& sheet)
{
    const CalendarColours colours;
    const QFont font = CalendarFont();
    const double unit = page.height() / 210;  // a millimetre of A4 landscape
    const QRectF inner = page.adjusted(10 * unit, 8 * unit, -10 * unit, -8 * unit);
    painter.save();
    painter.fillRect(page, colours.paper);

    painter.setPen(colours.text);
    painter.setFont(Sized(font, 7 * unit, true));
    const QRectF titleLine(inner.left(), inner.top(), inner.width(), 10 * unit);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, sheet.title);

    // The legend: a sample of each mark with its meaning.
    painter.setFont(Sized(font, 3.6 * unit));
    const QRectF legendLine(inner.left(), titleLine.bottom() + 1 * unit, inner.width(), 6 * unit);
    struct Sample { QString text; DayClass day; };
    // `counted` keeps the defaults of DayClass, so the first sample is right only while those mean
    // a counted day that is not listed.
    DayClass counted, weekday, holiday, listed;
    weekday.verdict = DayVerdict::Weekday;
    holiday.verdict = DayVerdict::Holiday;
    listed.verdict = DayVerdict::Listed;
    listed.listed = true;
    const Sample samples[] = {{QStringLiteral("稼働日"), counted}, {QStringLiteral("除外曜日"), weekday},
                              {QStringLiteral("祝日"), holiday}, {ListedDateReason(), listed}};
    double x = legendLine.left();
    for (const Sample& sample : samples) {
        const DayLook look = LookOf(sample.day, colours);
        const QRectF box(x, legendLine.top() + 0.5 * unit, 8 * unit, legendLine.height() - 1 * unit);
        if (look.fill) painter.fillRect(box, *look.fill);
        painter.setPen(QPen(colours.rule, 0));
        painter.drawRect(box);
        painter.setPen(look.text);
        QFont sampleFont = painter.font();
        sampleFont.setBold(look.bold);
        painter.setFont(sampleFont);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("1"));
        // Bold belongs to the sample digit only; its meaning beside it is written plain.
        sampleFont.setBold(false);
        painter.setFont(sampleFont);
        painter.setPen(colours.text);
        const QRectF words(box.right() + 2 * unit, legendLine.top(), 40 * unit, legendLine.height());
        QRectF used;
        // `used` receives the space the words really took, so the next sample follows 7 units
        // after them and not after the full 40.
        painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, sample.text, &used);
        x = used.right() + 7 * unit;
    }

    // The totals of the year along the foot of the page.
    const QRectF totalsLine(inner.left(), inner.bottom() - 8 * unit, inner.width(), 8 * unit);
    painter.setFont(Sized(font, 4.4 * unit, true));
    painter.drawText(totalsLine, Qt::AlignLeft | Qt::AlignVCenter,
                     YearTotalsText(sheet.totals.total) + QStringLiteral("（") + ReasonTotalsText(sheet.totals.total) +
                         QStringLiteral("）"));

    // The months get the height between legend and totals, with 3 units of air on both sides: from
    // 28 to 191 of the 210 units.
    const QRectF months(inner.left(), legendLine.bottom() + 3 * unit, inner.width(),
                        totalsLine.top() - 3 * unit - (legendLine.bottom() + 3 * unit));
    const double gapX = 8 * unit, gapY = 4 * unit;
    // Four columns have three gaps and three rows have two. On A4 a month is (277 - 24) / 4 =
    // 63.25 units wide and (163 - 8) / 3, about 51.7, high.
    const double width = (months.width() - 3 * gapX) / 4, height = (months.height() - 2 * gapY) / 3;
    for (int i = 0; i < 12; ++i) {
        // Months run row by row: i = 5 stands in column 1 of row 1, both counted from 0.
        const QRectF area(months.left() + (i % 4) * (width + gapX), months.top() + (i / 4) * (height + gapY), width, height);
        PaintMonth(painter, area, sheet.months[std::size_t(i)], colours, font);
    }
    painter.restore();
}

QByteArray YearCalendarPdf(const YearSheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter must end, and then the writer go, before `bytes`
        // holds a complete PDF. Being declared last, the painter is destroyed first.
        QPdfWriter writer(&buffer);
        writer.setTitle(sheet.title);
        writer.setCreator(QStringLiteral("ゼンダリ"));
        writer.setResolution(300);
        // With no margins here, the writer's width and height cover the whole sheet; PaintYearPage
        // leaves its own margins of 10 and 8 units.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        PaintYearPage(painter, QRectF(QPointF(), QSizeF(writer.width(), writer.height())), sheet);
    }
    return bytes;
}

std::optional<QString> WriteYearCalendarPdf(const QString& fileName, const YearSheet& sheet)
{
    // The PDF is complete in memory before the file is touched; the result is passed on from
    // WriteWholeFile.
    return WriteWholeFile(fileName, YearCalendarPdf(sheet));
}
