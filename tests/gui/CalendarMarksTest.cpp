/*
 * Opens the pickers' drop-down calendars and checks the text format and tooltip each kind of day
 * gets. A test writes the settings, opens the calendar by a click, turns to the month it needs and
 * reads the formats back by date. The marks belong to the month on show, so the page has to be set
 * before a date in another month is read.
 */
#include "app/main.h"
#include "widgets/CalendarMarks.h"
#include "widgets/DatePicker.h"
#include "calendar/EquinoxDays.h"
#include "calendar/HolidaySource.h"
#include "settings/DateText.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QCalendarWidget>
#include <QTest>
#include <QTextCharFormat>

namespace {

class CalendarMarksTest : public GuiTest {
protected:
    QCalendarWidget* OpenCalendar(DatePicker* picker)
    {
        // A click on the drop-down button, as the user opens it.
        Mainform->show();
        // The point lies 6 pixels in from the right edge at half height, where the button is. The
        // main window is shown first so that the picker can take the click.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
        QCalendarWidget* calendar = picker->Calendar();
        // An ASSERT would not compile here, as it needs a function returning void.
        EXPECT_TRUE(calendar->isVisible());
        return calendar;
    }
};

TEST_F(CalendarMarksTest, HolidaysListedDatesAndExcludedWeekdaysAreMarkedWhenTheCalendarOpens)
{
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Settings().SettingFlags.SetHolidaysExcluded(true);
    AddDates({EncodeDate(2009, 2, 12)});
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    QCalendarWidget* calendar = OpenCalendar(Mainform->DateTimePicker1);

    const QTextCharFormat holiday = calendar->dateTextFormat(QDate(2009, 2, 11));
    const QTextCharFormat listed = calendar->dateTextFormat(QDate(2009, 2, 12));
    const QTextCharFormat saturday = calendar->dateTextFormat(QDate(2009, 2, 14));
    const QTextCharFormat plain = calendar->dateTextFormat(QDate(2009, 2, 13));
    EXPECT_EQ(holiday.foreground().color().red(), 204);
    EXPECT_FALSE(holiday.toolTip().isEmpty());
    EXPECT_EQ(listed.fontWeight(), QFont::Bold);
    EXPECT_EQ(listed.toolTip(), QStringLiteral("個別除外日"));
    EXPECT_EQ(saturday.foreground().color(), calendar->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(plain, QTextCharFormat());
    // Sundays are not red unless they are holidays.
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday), QTextCharFormat());
}

TEST_F(CalendarMarksTest, MarksFollowTheSettingsAndTheMonthShown)
{
    QCalendarWidget* calendar = OpenCalendar(Mainform->DateTimePicker2);
    // The date is added while the calendar is closed, so the mark can only come from reopening it
    // or turning the page.
    calendar->window()->hide();
    AddDates({EncodeDate(2009, 3, 2)});
    calendar->window()->show();
    calendar->setCurrentPage(2009, 3);
    EXPECT_EQ(calendar->dateTextFormat(QDate(2009, 3, 2)).fontWeight(), QFont::Bold);
    // 20 March 2009, the vernal equinox: a holiday by either rule set.
    EXPECT_FALSE(calendar->dateTextFormat(QDate(2009, 3, 20)).toolTip().isEmpty());
}

TEST_F(CalendarMarksTest, EquinoxDaysNotYetAnnouncedAreMarkedAsForecasts)
{
    const int announced = LastAnnouncedEquinoxYear, forecast = LastAnnouncedEquinoxYear + 1;
    // One equinox is also a listed date, which makes both suffixes appear in one tooltip, the
    // forecast before the list.
    const DaySerial listedEquinox = EncodeDate(forecast, 9, AutumnalEquinoxDay(forecast));
    AddDates({listedEquinox});
    struct Row {
        DaySerial day;
        QString tip;
    };
    const Row rows[] = {
        {EncodeDate(announced, 3, VernalEquinoxDay(announced)), QStringLiteral("春分の日")},
        {EncodeDate(announced, 9, AutumnalEquinoxDay(announced)), QStringLiteral("秋分の日")},
        {EncodeDate(forecast, 3, VernalEquinoxDay(forecast)), QStringLiteral("春分の日（予測）")},
        {listedEquinox, QStringLiteral("秋分の日（予測）（個別除外日）")},
        {EncodeDate(forecast, 5, 3), QStringLiteral("憲法記念日")},
    };
    QCalendarWidget* calendar = OpenCalendar(Mainform->DateTimePicker1);
    // The last row has a fixed date in the forecast year: only equinox days get the suffix, not
    // the whole year.
    for (const Row& r : rows) {
        const CivilDate date = DecodeDate(r.day);
        calendar->setCurrentPage(date.year, date.month);
        EXPECT_EQ(calendar->dateTextFormat(ToQDate(r.day)).toolTip(), r.tip) << date.year << "/" << date.month;
        // The same text must come from the function called directly, given the holiday's name and
        // whether the day is listed.
        EXPECT_EQ(MarkToolTipOf(r.day, QString::fromUtf8(HolidaySource().NameOf(r.day)), r.day == listedEquinox), r.tip);
    }
}

}  // namespace
