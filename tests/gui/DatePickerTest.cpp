/*
 * Types into the date picker as a user would, by key clicks and input method events, and checks
 * the date it holds, the text it shows and the sign it gives on a refusal. The date follows the
 * keys while the field has the focus; Tab, Enter or leaving then settles what is still open, such
 * as a short year or an era date. Text that gives no date leaves the old one in place. Short years
 * are read relative to today, so their test pins it. Later tests cover the drop-down calendar, the
 * wheel and destruction with the calendar open.
 */
#include "widgets/CalendarMarks.h"
#include "widgets/DatePicker.h"
#include "widgets/Today.h"
#include "settings/DateText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

const QDate Start(2026, 12, 15);

// Where the user's typing begins.
enum class Begin { YearSelected, MonthSelected, FirstSelected, SelectAll, ClickIntoMonth };

struct TypingCase {
    const char* name;
    const char* format;
    Begin begin;
    const char* keys;
    QDate expected;  // invalid: the date stays at Start
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the same namespace as
// TypingCase; without it a failure would print the struct's raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// Holds a shown window with one focused picker set to Start, so key clicks can begin as soon as
// the constructor returns.
class PickerHost {
public:
    explicit PickerHost(const QString& format)
        : dateText_(format), picker_(new DatePicker(QStringLiteral("DateTimePicker1"), 0.5, dateText_, &window_))
    {
        window_.resize(300, 80);
        picker_->setGeometry(8, 8, 160, 25);
        picker_->setDate(Start);
        window_.show();
        // Keyboard focus needs an active window, so the window is shown and activated before
        // setFocus.
        QApplication::setActiveWindow(&window_);
        picker_->setFocus();
    }
    DatePicker* picker() { return picker_; }
    QLineEdit* edit() { return picker_->findChild<QLineEdit*>(); }

private:
    QWidget window_;
    DateText dateText_;
    // Deleted by window_, its Qt parent. Declared last because its initialiser uses the two
    // members above, and members are initialised in order of declaration.
    DatePicker* picker_;
};

class DatePickerTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(DatePickerTyping, LandsOnTheDateTyped)
{
    const TypingCase& c = GetParam();
    PickerHost host(QString::fromLatin1(c.format));
    DatePicker* picker = host.picker();
    switch (c.begin) {
    case Begin::YearSelected: picker->setSelectedSection(QDateTimeEdit::YearSection); break;
    case Begin::MonthSelected: picker->setSelectedSection(QDateTimeEdit::MonthSection); break;
    // Selects whatever part the format puts first: the month in M/d/yyyy, the day in dd.MM.yyyy.
    case Begin::FirstSelected: picker->setCurrentSectionIndex(0); picker->setSelectedSection(picker->currentSection()); break;
    case Begin::SelectAll: QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier); break;
    case Begin::ClickIntoMonth: {
        // In 2026/12/15 the month is found at 5, so the cursor goes to 6, between the 1 and the 2.
        // Typing 3 there must replace the month and not be inserted into it.
        const qsizetype at = host.edit()->text().indexOf(QString::number(Start.month()));
        host.edit()->setCursorPosition(int(at) + 1);
        break;
    }
    }
    QTest::keyClicks(picker, QString::fromLatin1(c.keys));
    const QDate expected = c.expected.isValid() ? c.expected : Start;
    EXPECT_EQ(picker->date(), expected) << picker->date().toString(Qt::ISODate).toStdString();
    // Leaving the picker shows the date it holds.
    QTest::keyClick(picker, Qt::Key_Tab);
    // This window has no other field for Tab to move to, so the focus is taken away here.
    picker->clearFocus();
    EXPECT_EQ(picker->date(), expected);
    EXPECT_EQ(host.edit()->text(), expected.toString(QString::fromLatin1(c.format)));
}

// Separators end a part early: in 2009/1/31 the slash settles a 1 that could have begun 10, 11 or
// 12. Without them a full part moves on to the next, as in 20090201. 29.02.2008 passes through 29
// February with the year still 2026, not a leap year, so the day must not be refused or cut to 28
// before the year is typed. The last argument names the tests, and GoogleTest needs those names to
// be unique.
INSTANTIATE_TEST_SUITE_P(
    Forms, DatePickerTyping,
    testing::Values(
        TypingCase{"SlashesTwoDigits", "yyyy/MM/dd", Begin::YearSelected, "2009/02/01", QDate(2009, 2, 1)},
        TypingCase{"SlashesOneDigit", "yyyy/MM/dd", Begin::YearSelected, "2009/2/1", QDate(2009, 2, 1)},
        TypingCase{"NoSeparators", "yyyy/MM/dd", Begin::YearSelected, "20090201", QDate(2009, 2, 1)},
        TypingCase{"OneDigitMonthTwoDigitDay", "yyyy/MM/dd", Begin::YearSelected, "2009/1/31", QDate(2009, 1, 31)},
        TypingCase{"DashesAsSeparators", "yyyy/MM/dd", Begin::YearSelected, "2009-12-24", QDate(2009, 12, 24)},
        TypingCase{"SelectAllReplacesTheWholeDate", "yyyy/MM/dd", Begin::SelectAll, "2009/02/01", QDate(2009, 2, 1)},
        TypingCase{"ClickIntoMonthAndType", "yyyy/MM/dd", Begin::ClickIntoMonth, "3", QDate(2026, 3, 15)},
        TypingCase{"MonthSelectedTwoDigits", "yyyy/MM/dd", Begin::MonthSelected, "07", QDate(2026, 7, 15)},
        TypingCase{"ImpossibleDayKeepsTheDate", "yyyy/MM/dd", Begin::YearSelected, "2009/02/30", QDate()},
        TypingCase{"MonthThirteenKeepsTheDate", "yyyy/MM/dd", Begin::YearSelected, "2009/13/01", QDate()},
        TypingCase{"ShortYearKeepsTheDate", "yyyy/MM/dd", Begin::YearSelected, "209/", QDate()},
        TypingCase{"UsOrderOneDigit", "M/d/yyyy", Begin::FirstSelected, "2/1/2009", QDate(2009, 2, 1)},
        TypingCase{"UsOrderTwoDigits", "M/d/yyyy", Begin::FirstSelected, "02/01/2009", QDate(2009, 2, 1)},
        TypingCase{"UsOrderEndOfYear", "M/d/yyyy", Begin::SelectAll, "12/31/2009", QDate(2009, 12, 31)},
        TypingCase{"UsOrderNoSeparators", "M/d/yyyy", Begin::SelectAll, "02012009", QDate(2009, 2, 1)},
        TypingCase{"GermanOrder", "dd.MM.yyyy", Begin::SelectAll, "1.2.2009", QDate(2009, 2, 1)},
        TypingCase{"GermanOrderLeapDay", "dd.MM.yyyy", Begin::FirstSelected, "29.02.2008", QDate(2008, 2, 29)}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST(DatePicker, NearestYearOfTwoDigits)
{
    struct Row { int digits, thisYear, year; };
    // The result lies between 50 years back and 49 ahead. In 2026, 75 gives 2075, 49 ahead, while
    // 76 is 50 years away both ways and goes to 1976. In 2060 the range reaches the next century:
    // 9 gives 2109.
    const Row rows[] = {
        {9, 2026, 2009}, {99, 2026, 1999}, {0, 2026, 2000}, {75, 2026, 2075}, {76, 2026, 1976}, {26, 2026, 2026},
        {58, 2009, 2058}, {59, 2009, 1959}, {9, 2009, 2009}, {99, 2060, 2099}, {10, 2060, 2010}, {9, 2060, 2109},
    };
    for (const Row& r : rows) EXPECT_EQ(DatePicker::NearestYear(r.digits, r.thisYear), r.year) << r.digits << " in " << r.thisYear;
}

// Typing with "today" pinned: 2009-02-01, so two digits mean 1959..2058.
TEST(DatePicker, AYearOfOneOrTwoDigitsIsTheNearestSuchYear)
{
    // The pin outlasts this test unless UnpinToday runs. The checks in between are EXPECT, which
    // carry on after a failure; an ASSERT would return past it.
    PinTodayForTesting(EncodeDate(2009, 2, 1));
    struct Row { const char* format; const char* keys; QDate expected; };
    // 9 and 0009 differ: one or two digits are completed to the nearest year, so 9 is 2009, while
    // four digits are taken as they are, which makes 0009 the year 9.
    const Row rows[] = {
        {"yyyy/MM/dd", "09/2/1", QDate(2009, 2, 1)},    {"yyyy/MM/dd", "99/12/31", QDate(1999, 12, 31)},
        {"yyyy/MM/dd", "9/2/1", QDate(2009, 2, 1)},     {"yyyy/MM/dd", "58-1-1", QDate(2058, 1, 1)},
        {"yyyy/MM/dd", "59/1/1", QDate(1959, 1, 1)},    {"yyyy/MM/dd", "0009/2/1", QDate(9, 2, 1)},
        {"M/d/yyyy", "2/1/09", QDate(2009, 2, 1)},      {"dd.MM.yyyy", "31.12.99", QDate(1999, 12, 31)},
    };
    for (const Row& r : rows) {
        PickerHost host(QString::fromLatin1(r.format));
        QTest::keyClick(host.picker(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(host.picker(), QString::fromLatin1(r.keys));
        // 2/1/09 ends in the year, and only leaving the field tells that no more digits follow.
        QTest::keyClick(host.picker(), Qt::Key_Tab);
        EXPECT_EQ(host.picker()->date(), r.expected) << r.keys;
        EXPECT_EQ(host.edit()->text(), r.expected.toString(QString::fromLatin1(r.format))) << r.keys;
        EXPECT_TRUE(host.picker()->Refusal().isEmpty()) << r.keys;
    }
    UnpinToday();
}

TEST(DatePicker, AnImpossibleDateIsRefusedVisiblyAndTheDateKept)
{
    struct Row { const char* keys; const char* reason; };
    // The first two name a day or month that doesn't exist. Three digits are neither a short year
    // nor a full one, and year 0000 lies before the first date allowed.
    const Row rows[] = {
        {"2009/2/30", "2009年2月30日という日付はありません。"},
        {"2009/13/1", "2009年13月1日という日付はありません。"},
        {"209/2/1", "年は4けたで入力して下さい"},
        {"0000/1/1", "0001/01/01から9999/12/31までの日付"},
    };
    for (const Row& r : rows) {
        QMainWindow window;  // a status bar to say why
        DateText dateText(QStringLiteral("yyyy/MM/dd"));
        auto* picker = new DatePicker(QStringLiteral("DateTimePicker1"), 0.5, dateText, &window);
        window.setCentralWidget(picker);
        // Called for its side effect: QMainWindow makes its status bar on the first call.
        window.statusBar();
        picker->setDate(Start);
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
        const QColor normal = picker->palette().color(QPalette::Base);
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QString::fromLatin1(r.keys));
        QTest::keyClick(picker, Qt::Key_Tab);
        const QString reason = QString::fromUtf8(r.reason);
        EXPECT_EQ(picker->date(), Start) << r.keys;
        EXPECT_EQ(picker->text(), Start.toString(QStringLiteral("yyyy/MM/dd"))) << r.keys;
        EXPECT_TRUE(picker->Refusal().contains(reason)) << picker->Refusal().toStdString();
        EXPECT_TRUE(picker->toolTip().contains(reason)) << r.keys;
        EXPECT_TRUE(window.statusBar()->currentMessage().contains(reason)) << r.keys;
        EXPECT_NE(picker->palette().color(QPalette::Base), normal) << r.keys;

        // A date the user then gives takes the sign away.
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QStringLiteral("2009/2/28"));
        // No Tab before this: the signs of refusal must go as soon as the typing gives a date.
        EXPECT_EQ(picker->date(), QDate(2009, 2, 28));
        EXPECT_TRUE(picker->Refusal().isEmpty()) << r.keys;
        EXPECT_TRUE(picker->toolTip().isEmpty()) << r.keys;
        EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << r.keys;
        EXPECT_EQ(picker->palette().color(QPalette::Base), normal) << r.keys;
    }
}

TEST(DatePicker, TheCalendarChangesTheDateOnlyWhenADayIsChosen)
{
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    DatePicker* picker = host.picker();
    QCalendarWidget* calendar = picker->Calendar();
    // Qt's internal name for the day table. The keys go straight to it because it, not the
    // calendar widget around it, holds the selection being moved.
    QWidget* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    // ASSERT_TRUE returns from the lambda only, so a calendar that fails to open doesn't end the
    // test itself.
    const auto open = [&] {
        picker->ShowCalendar();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), picker->date());
    };

    // Moving about, then Escape: the date it had.
    open();
    // Two months on, then a week, then a day: 15 December 2026 becomes 15 February and then 23
    // February 2027. The calendar's own selection moves there while the picker's date stands
    // still.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Right}) {
        QTest::keyClick(days, key);
        EXPECT_EQ(picker->date(), Start) << "moving about the calendar changed the date";
    }
    EXPECT_EQ(calendar->selectedDate(), Start.addMonths(2).addDays(8));
    QTest::keyClick(days, Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker->date(), Start);

    // Moving about, then Enter: the day chosen.
    open();
    QTest::keyClick(days, Qt::Key_PageDown);
    QTest::keyClick(days, Qt::Key_Down);
    EXPECT_EQ(picker->date(), Start);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker->date(), Start.addMonths(1).addDays(7));
}

// Types `text` as a user would: Latin letters, digits and punctuation by
// key, anything else (令和, 年) as the input method commits it.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

struct EraTypingCase {
    const char* name;
    const char16_t* typed;
    QDate expected;      // invalid: refused, the date stays where it was
    bool pressEnter;     // ends with Enter rather than Tab
};

void PrintTo(const EraTypingCase& c, std::ostream* os) { *os << c.name; }

class DatePickerEraTyping : public testing::TestWithParam<EraTypingCase> {};

TEST_P(DatePickerEraTyping, ReadsTheEraDateOrRefusesItVisibly)
{
    const EraTypingCase& c = GetParam();
    // Not the expected date of any case below, so an entry that was never read can't pass for one
    // that was.
    const QDate before(2000, 1, 1);
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    DatePicker* picker = host.picker();
    picker->setDate(before);
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    const QString typed = QString::fromUtf16(c.typed);
    TypeText(picker, typed);
    EXPECT_EQ(host.edit()->text(), typed);  // shown as typed until it is read
    QTest::keyClick(picker, c.pressEnter ? Qt::Key_Return : Qt::Key_Tab);
    const QDate expected = c.expected.isValid() ? c.expected : before;
    EXPECT_EQ(picker->date(), expected) << picker->date().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(host.edit()->text(), expected.toString(QStringLiteral("yyyy/MM/dd")));
    if (c.expected.isValid()) {
        EXPECT_TRUE(picker->Refusal().isEmpty()) << picker->Refusal().toStdString();
    } else {
        EXPECT_TRUE(picker->Refusal().contains(typed)) << picker->Refusal().toStdString();
        EXPECT_EQ(picker->toolTip(), picker->Refusal());
    }
}

// Era years convert by a fixed offset: R8 is 2018 + 8 = 2026, H21 is 1988 + 21 = 2009, S64 is 1925
// + 64 = 1989. The day must also fall within its era: Heisei ends on 30 April 2019, so H31/5/1 is
// refused, and 令和元年4月30日 is a day too early. Full-width characters and lower case read like plain
// ones. 明治5年 is 1872, before Japan took up the Gregorian calendar in 1873.
INSTANTIATE_TEST_SUITE_P(
    Eras, DatePickerEraTyping,
    testing::Values(
        EraTypingCase{"ReiwaInKanji", u"令和8年12月15日", QDate(2026, 12, 15), false},
        EraTypingCase{"ReiwaLetterSlashes", u"R8/12/15", QDate(2026, 12, 15), true},
        EraTypingCase{"ReiwaLetterDots", u"R8.12.15", QDate(2026, 12, 15), false},
        EraTypingCase{"HeiseiLetter", u"H21/2/1", QDate(2009, 2, 1), false},
        EraTypingCase{"ShowaLastDay", u"S64.1.7", QDate(1989, 1, 7), true},
        EraTypingCase{"ReiwaFirstYear", u"令和元年5月1日", QDate(2019, 5, 1), false},
        EraTypingCase{"HeiseiLastDay", u"平成31年4月30日", QDate(2019, 4, 30), false},
        EraTypingCase{"LowerCaseLetter", u"r8-12-15", QDate(2026, 12, 15), false},
        EraTypingCase{"FullWidth", u"Ｒ８／１２／１５", QDate(2026, 12, 15), false},
        EraTypingCase{"HeiseiAfterItsEnd", u"H31/5/1", QDate(), false},
        EraTypingCase{"ShowaAfterItsEnd", u"S64/1/8", QDate(), true},
        EraTypingCase{"ReiwaBeforeItsStart", u"令和元年4月30日", QDate(), false},
        EraTypingCase{"NoSuchDay", u"R8/2/30", QDate(), false},
        EraTypingCase{"NoDate", u"R8/x", QDate(), false},
        EraTypingCase{"FullWidthWestern", u"２０２７／４／１", QDate(2027, 4, 1), true},
        EraTypingCase{"MeijiBefore1873", u"明治5年12月31日", QDate(), false}),
    [](const testing::TestParamInfo<EraTypingCase>& info) { return info.param.name; });

TEST(DatePicker, EscapeDropsTypedEraText)
{
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    QTest::keyClick(host.picker(), Qt::Key_A, Qt::ControlModifier);
    // This text would be read as a date on Tab or Enter, so the old date afterwards shows that
    // Escape threw it away.
    TypeText(host.picker(), QStringLiteral("H21/2/1"));
    QTest::keyClick(host.picker(), Qt::Key_Escape);
    EXPECT_EQ(host.picker()->date(), Start);
    EXPECT_EQ(host.edit()->text(), QStringLiteral("2026/12/15"));
    EXPECT_TRUE(host.picker()->Refusal().isEmpty());
}

TEST(DatePicker, AWholeEraDateCommittedAtOnceIsRead)
{
    // As an input method commits them: an era date, and the 年月日 of a Western one.
    for (const QString& text : {QStringLiteral("平成21年2月1日"), QStringLiteral("2009年2月1日")}) {
        // The format is month first, so neither text fits it; both are read by their 年月日 and then
        // shown as 2/1/2009.
        PickerHost host(QStringLiteral("M/d/yyyy"));
        QTest::keyClick(host.picker(), Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(host.picker(), &commit);
        EXPECT_EQ(host.edit()->text(), text);
        QTest::keyClick(host.picker(), Qt::Key_Enter);
        EXPECT_EQ(host.picker()->date(), QDate(2009, 2, 1)) << host.picker()->Refusal().toStdString();
        EXPECT_EQ(host.edit()->text(), QStringLiteral("2/1/2009"));
    }
}

TEST(DatePicker, DateFollowsTheTypingBeforeTheFieldIsLeft)
{
    // A count run from the toolbar takes the date as the picker shows it,
    // even while the cursor still sits in the last field.
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    host.picker()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(host.picker(), QStringLiteral("2009/2/1"));
    EXPECT_EQ(host.picker()->date(), QDate(2009, 2, 1));
    // The month was rewritten as 02 when the typing moved on. The day keeps its single digit while
    // the field has the focus, though the date already counts it.
    EXPECT_EQ(host.edit()->text(), QStringLiteral("2009/02/1"));
}

TEST(DatePicker, AltDownAndF4OpenTheCalendarWithoutChangingTheDate)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        PickerHost host(QStringLiteral("yyyy/MM/dd"));
        QTest::keyClick(host.picker(), key, modifiers);
        EXPECT_TRUE(host.picker()->Calendar()->isVisible());
        EXPECT_EQ(host.picker()->date(), Start);
        // This window is the popup around the calendar. It is closed before the next round, since
        // an open popup would take the keys meant for the new picker.
        host.picker()->Calendar()->window()->hide();
    }
}

TEST(DatePicker, WheelTurnsOnlyAFocusedPicker)
{
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    DatePicker* picker = host.picker();
    EXPECT_EQ(picker->focusPolicy(), Qt::StrongFocus);
    const auto turn = [picker] {
        const QPointF at(20, 10);
        // An angle delta of 120 is one notch of a usual wheel, so the focused picker moves by one
        // step of its selected part, here one day.
        QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &wheel);
    };
    picker->clearFocus();
    turn();
    EXPECT_EQ(picker->date(), Start);
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    turn();
    EXPECT_EQ(picker->date(), Start.addDays(1));
}

TEST(DatePicker, CalendarHeaderReadsYearThenMonth)
{
    PickerHost host(QStringLiteral("yyyy/MM/dd"));
    QCalendarWidget* calendar = host.picker()->Calendar();
    calendar->setCurrentPage(2009, 2);
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(year && month);
    EXPECT_EQ(year->text() + QLatin1Char(' ') + month->text(), QStringLiteral("2009年 2月"));
    const QLayout* bar = month->parentWidget()->layout();
    ASSERT_TRUE(bar);
    // Qt puts the month button before the year by default, so the order in the layout is checked
    // as well as the texts.
    EXPECT_LT(bar->indexOf(year), bar->indexOf(month));
}

TEST(DatePicker, GoesAwayWithItsMarkedCalendarOpen)
{
    // The drop-down's last events pass the marks' filter after the calendar has gone.
    SettingsDocument document;
    // Held by pointer so that it can be destroyed in mid-test; the picker goes with it as its
    // child. The document is declared first and so outlives the marks that use it.
    auto window = std::make_unique<QWidget>();
    DateText format(QStringLiteral("yyyy/MM/dd"));
    auto* picker = new DatePicker(QStringLiteral("DateTimePicker1"), 0.5, format, window.get());
    new CalendarMarks(picker, document);
    window->show();
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker->Calendar()->isVisible());
    // QPointer turns null when its object is destroyed, so it can be asked after the window has
    // gone, which a plain pointer could not.
    const QPointer<QWidget> calendar = picker->Calendar();
    window.reset();
    EXPECT_TRUE(calendar.isNull());
}

}  // namespace
