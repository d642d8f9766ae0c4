// Every label, column and field that shows generated text shows it whole,
// in both date displays, with a holiday list applied.
#include "app/About.h"
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/ISetF.h"
#include "dialogs/IcsExport.h"
#include "files/IcsDays.h"
#include "settings/HolidayData.h"
#include "widgets/DatePicker.h"
#include "widgets/DateDisplay.h"
#include "widgets/UniformRowTable.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <string>

namespace {

// The parameter is the date display: true for era dates, false for western ones. Both the display
// and the holiday data belong to the whole process, so TearDown has to set them back for the tests
// that follow.
class TextFitsTest : public GuiTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Two holidays at the ends of the range 1955 to 2027 are enough, as the labels are checked
        // for the first year of the range and not for single holidays.
        SetActiveHolidayData({HolidaySource::FromList({{EncodeDate(1955, 1, 1), "元日"}, {EncodeDate(2027, 11, 23), "勤労感謝の日"}},
                                                      1955, 2027),
                              QDate(2026, 12, 15)});
        DateDisplay::Instance().SetEraDates(GetParam());
    }
    void TearDown() override
    {
        // Set back to western dates whatever the parameter was, and before the base fixture takes
        // down the windows.
        DateDisplay::Instance().SetEraDates(false);
        SetActiveHolidayData(HolidayData{});
        GuiTest::TearDown();
    }
};

std::string Name(const QWidget* widget) { return widget->objectName().toStdString(); }

// A wrapped label within its height, a label of one line within its width.
testing::AssertionResult ShowsWhole(const QLabel* label)
{
    // Wrapped text can always be made narrower by adding lines, so its need is a height at the
    // width it has. A label of 300 pixels whose text needs 48 in height fails if it is only 40
    // high. Without wrapping the width is what runs out.
    const bool whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                         : label->sizeHint().width() <= label->width();
    if (whole) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Name(label) << " cuts 「" << label->text().toStdString() << "」 ("
                                       << label->width() << "x" << label->height() << ")";
}

TEST_P(TextFitsTest, TheHolidayDataLabelsAndTheCopyright)
{
    Mainform->Action(MainCommand::Weekdays)->trigger();
    // Makes sure that the label speaks of the list applied in SetUp. A shorter text for no list
    // might fit and prove nothing.
    ASSERT_TRUE(iSetForm->HolidayDataLabel->text().contains(QStringLiteral("1955")));
    EXPECT_TRUE(ShowsWhole(iSetForm->HolidayDataLabel));
    // A label can show its text whole and still lie beyond the lower edge of its window. bottom()
    // is the last row of pixels inside the label.
    EXPECT_GE(iSetForm->height(), iSetForm->HolidayDataLabel->geometry().bottom());
    Mainform->Action(MainCommand::About)->trigger();
    ASSERT_TRUE(AboutBox->HolidayData->text().contains(QStringLiteral("1955")));
    for (const QLabel* label : {AboutBox->HolidayData, AboutBox->Copyright}) EXPECT_TRUE(ShowsWhole(label));
    // Strictly less: the last pixel row of the text must lie above the first one of the button.
    EXPECT_LT(AboutBox->HolidayData->geometry().bottom(), AboutBox->OKButton->y()) << "the OK button covers the text";
    EXPECT_GE(AboutBox->height(), AboutBox->OKButton->geometry().bottom());
}

TEST_P(TextFitsTest, TheBreakdownsDatesAndTheCalendarsName)
{
    // The 2027 fiscal year, weekends out: dates of every width in either display.
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    // With weekday 1 this takes the weekends out.
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 3, 31));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2028, 3, 31));
    Mainform->Calculate();
    Find<QAction>(Mainform, "B1")->trigger();
    // Looked up by name after the action has run, since the window is not held in a variable.
    auto* breakdown = Mainform->findChild<BreakdownWindow*>(QStringLiteral("BreakdownWindow"));
    ASSERT_NE(breakdown, nullptr);
    UniformRowTable* table = breakdown->DayTable;
    const QAbstractItemModel* model = table->model();
    // The period covers a year with a 29 February in it, which leaves well over 100 days even
    // without weekends. The check keeps the loop below from passing on an empty or nearly empty
    // table.
    ASSERT_GT(model->rowCount(), 100);
    // The cell's text rectangle: the column less the focus frame's margins.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const QFontMetrics metrics(table->font());
    // Every row is measured because the widest date depends on the digits and, with era dates, on
    // the characters. ASSERT stops at the first date that is cut, where EXPECT could repeat the
    // same message for hundreds of rows.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString date = model->index(row, 0).data().toString();
        ASSERT_LE(metrics.horizontalAdvance(date) + margins, table->horizontalHeader()->sectionSize(0)) << date.toStdString();
    }

    // On the stack with Mainform as its parent: it is destroyed at the end of the test, before the
    // parent, and takes itself off the parent's list.
    IcsExportDialog dialog(DefaultIcsTitle(2027, 2028), Mainform);
    dialog.show();
    const QLineEdit* name = dialog.IcsTitleEdit;
    // The frame takes its width on both sides, and 4 more pixels are kept free. With a frame of 2,
    // a name of 180 pixels needs a field of 188.
    const int frame = 2 * name->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, name);
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()) + frame + 4, name->width()) << name->text().toStdString();
}

// testing::Bool() gives false and true, so each test runs once as Western and once as Era.
INSTANTIATE_TEST_SUITE_P(DateDisplays, TextFitsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Era" : "Western"; });

}  // namespace
