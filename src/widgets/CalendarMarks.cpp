/*
 * Colours the days of a picker's drop-down calendar and builds their tool tips from the exclusion
 * settings and the holiday data. An event filter on the picker calls Attach at the first press or
 * key that may open the calendar; Attach then filters the calendar's window too, so that its Show
 * event leads to Refresh. Refresh also runs on a turn of the page and, while the calendar is
 * visible, on a change of the document. It clears the old formats before it asks a new DayCounter
 * for the marks of each day.
 */
#include "CalendarMarks.h"

#include "calendar/EquinoxDays.h"
#include "settings/DateText.h"
#include "count/DayCounter.h"
#include "count/DayMarks.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTextCharFormat>

namespace {

bool OpensThePopup(const QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
}

}  // namespace

CalendarColours MarkColours(const QPalette& palette)
{
    CalendarColours colours;
    colours.text = palette.color(QPalette::Text);
    colours.dimmed = palette.color(QPalette::Disabled, QPalette::Text);
    // A base colour darker than half of the lightness scale (below 128) counts as a dark palette
    // and gets the lighter red.
    colours.holiday = palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 110, 110) : QColor(204, 0, 0);
    colours.listed = palette.color(QPalette::Highlight);
    colours.listed.setAlpha(70);
    colours.outline = palette.color(QPalette::Text);
    colours.rule = palette.color(QPalette::Mid);
    colours.paper = palette.color(QPalette::Base);
    return colours;
}

QString MarkToolTip(const QString& holidayName, bool listed, bool forecast)
{
    // A listed forecast day called X gets X（予測） first and then the listed reason in its own
    // brackets; without a name the forecast adds nothing.
    const QString name = forecast && !holidayName.isEmpty() ? holidayName + QStringLiteral("（予測）") : holidayName;
    if (!listed) return name;
    return name.isEmpty() ? ListedDateReason() : name + QStringLiteral("（%1）").arg(ListedDateReason());
}

QString MarkToolTipOf(DaySerial day, const QString& holidayName, bool listed)
{
    // A day of the applied official list is announced, whatever the formula says.
    return MarkToolTip(holidayName, listed, IsForecastEquinoxDay(day) && !ActiveHolidaySource().IsListed(day));
}

CalendarMarks::CalendarMarks(QDateEdit* picker, const SettingsDocument& document)
    : QObject(picker), picker_(picker), settings_(document.Settings())
{
    picker->installEventFilter(this);
    connect(&document, &SettingsDocument::Changed, this, [this] {
        if (calendar_ && calendar_->isVisible()) Refresh();
    });
}

bool CalendarMarks::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the picker does, so the calendar is filtered by the time
    // its window shows.
    if (watched == picker_ && OpensThePopup(event)) Attach();
    if (calendar_ && watched == calendar_->window() && event->type() == QEvent::Show) Refresh();
    return QObject::eventFilter(watched, event);
}

void CalendarMarks::Attach()
{
    // The connection and the filter must be made once for each calendar; a second pass would run
    // Refresh twice for a page.
    if (calendar_) return;
    calendar_ = picker_->calendarWidget();
    // Red means a holiday here, so the weekend keeps the plain text colour.
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) calendar_->setWeekdayTextFormat(day, QTextCharFormat());
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &CalendarMarks::Refresh);
    calendar_->window()->installEventFilter(this);
    Refresh();
}

void CalendarMarks::Refresh()
{
    if (!calendar_) return;
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());  // forget the last month's marks
    const CalendarColours colours = MarkColours(calendar_->palette());
    // The six weeks the month view can show.
    const QDate first = QDate(calendar_->yearShown(), calendar_->monthShown(), 1).addDays(-7);
    const DayCounter counter(settings_);
    // Runs over 50 days, both ends included: for February 2009 from 25 January to 15 March.
    for (QDate date = first; date <= first.addDays(7 * 7); date = date.addDays(1)) {
        if (!date.isValid() || date < calendar_->minimumDate() || date > calendar_->maximumDate()) continue;
        const DayMarks marks = counter.MarksOf(FromQDate(date));
        QTextCharFormat format;
        if (marks.weekdayExcluded) format.setForeground(colours.dimmed);
        // Set after the dimmed colour, so a holiday on an excluded weekday shows red.
        if (marks.IsHoliday()) format.setForeground(colours.holiday);
        if (marks.listed) {
            format.setBackground(colours.listed);
            format.setFontWeight(QFont::Bold);
        }
        if (const QString tip = MarkToolTipOf(FromQDate(date), marks.holidayName, marks.listed); !tip.isEmpty()) format.setToolTip(tip);
        if (format != QTextCharFormat()) calendar_->setDateTextFormat(date, format);
    }
}
