// The program on a real X server with a window manager, driven through the
// X server as a user drives it.
#include "Desktop.h"
#include "ProgramOnDesktop.h"
#include "app/About.h"
#include "app/Application.h"
#include "app/main.h"
#include "app/UnsavedChanges.h"
#include "widgets/DatePicker.h"
#include "dialogs/DayInF.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "count/PeriodTotals.h"
#include "widgets/ListBox.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFileDialog>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

namespace {

// True once the window's frame is centred on the main window's frame, as the
// window manager reports them.
testing::AssertionResult CentredOnMainWindow(QWidget* window)
{
    // Both frames are read anew in each round, because the window manager may still be moving a
    // window after it is mapped. An offset of (2, 1) passes and (2, 2) does not; the last one
    // measured goes into the failure message.
    QPoint offset;
    const bool centred = Desktop::WaitFor(
        [&] {
            offset = Desktop::FrameGeometry(window).center() - Desktop::FrameGeometry(Mainform).center();
            return offset.manhattanLength() <= 3;
        },
        2000);
    if (centred) return testing::AssertionSuccess();
    return testing::AssertionFailure() << window->objectName().toStdString() << " off by " << offset.x() << ","
                                       << offset.y();
}

class DesktopTest : public ProgramOnDesktop {
protected:

    // Clicks into a picker and types a date over the whole of it.
    static void TypeDate(DatePicker* picker, const QString& keys, bool selectAll)
    {
        Desktop::Click(picker, QPoint(8, picker->height() / 2));  // into its first field
        // Without the selection the keys start in the field just clicked, so the text has to
        // follow the order of the fields shown.
        if (selectAll) Desktop::Key(QStringLiteral("ctrl+a"));
        Desktop::Type(keys);
    }

    // Leaves both dates set in the main window. The label is read straight after the click, so the
    // button's handler must have written the result by the time it returns.
    static QString CountFor(const QString& from, const QString& to, bool selectAll = true)
    {
        TypeDate(Mainform->DateTimePicker1, from, selectAll);
        TypeDate(Mainform->DateTimePicker2, to, selectAll);
        Desktop::Click(ToolButton("ToolButton5"));
        return Mainform->Label2->text();
    }
};

// One row of the typed date test. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct TypedPeriod {
    const char* name;
    const char* format;  // the locale's date format the row is for
    const char* from;
    const char* to;
    bool selectAll;
    const char* result;  // the start of the result text
};

// GoogleTest finds this by its name and the argument's type; without it a failing row would be
// printed as raw bytes.
void PrintTo(const TypedPeriod& row, std::ostream* os) { *os << row.name; }

class TypedDates : public DesktopTest, public testing::WithParamInterface<TypedPeriod> {};

TEST_P(TypedDates, CountTheDaysTyped)
{
    const TypedPeriod& row = GetParam();
    // One run covers the rows of one date format only: a desktop showing yyyy/MM/dd runs four rows
    // and skips the two for M/d/yyyy.
    if (DateText::System().Format() != QLatin1String(row.format))
        GTEST_SKIP() << "for " << row.format << ", the locale shows " << DateText::System().Format().toStdString();
    EXPECT_TRUE(CountFor(QString::fromLatin1(row.from), QString::fromLatin1(row.to), row.selectAll)
                    .startsWith(QString::fromUtf8(row.result)))
        << Mainform->Label2->text().toStdString() << " for " << Mainform->DateTimePicker1->text().toStdString() << " - "
        << Mainform->DateTimePicker2->text().toStdString();
}

// The counts are plain differences between the two dates, with nothing excluded: 1 to 28 February
// 2009 is 27, 1 February to 1 March is 28, and 1 February to 31 December is 365 - 32 = 333. The
// row with 30 February checks only the start of the text, without a number.
INSTANTIATE_TEST_SUITE_P(
    Locales, TypedDates,
    testing::Values(TypedPeriod{"YearFirstAsShown", "yyyy/MM/dd", "2009/02/01", "2009/02/28", false, "結果：あと27日"},
                    TypedPeriod{"YearFirstOneDigit", "yyyy/MM/dd", "2009/2/1", "2009/3/1", true, "結果：あと28日"},
                    TypedPeriod{"YearFirstNoSeparators", "yyyy/MM/dd", "20090201", "20091231", true, "結果：あと333日"},
                    TypedPeriod{"YearFirstImpossibleKept", "yyyy/MM/dd", "2009/02/01", "2009/02/30", true, "結果：あと"},
                    TypedPeriod{"MonthFirstOneDigit", "M/d/yyyy", "2/1/2009", "2/28/2009", false, "結果：あと27日"},
                    TypedPeriod{"MonthFirstTwoDigits", "M/d/yyyy", "02/01/2009", "03/01/2009", true, "結果：あと28日"}),
    [](const testing::TestParamInfo<TypedPeriod>& info) { return info.param.name; });

TEST_F(DesktopTest, AnImpossibleDateKeepsTheDateBefore)
{
    if (DateText::System().Format() != QLatin1String("yyyy/MM/dd")) GTEST_SKIP();
    TypeDate(Mainform->DateTimePicker2, QStringLiteral("2009/03/01"), true);
    TypeDate(Mainform->DateTimePicker2, QStringLiteral("2009/02/30"), true);
    // Leaving the field ends the edit. Both the date and the text are checked afterwards, since
    // the picker could hold the old date and still show the impossible one.
    Desktop::Key(QStringLiteral("Tab"));
    EXPECT_EQ(Mainform->DateTimePicker2->date(), QDate(2009, 3, 1));
    EXPECT_EQ(Mainform->DateTimePicker2->text(), QStringLiteral("2009/03/01"));
}

TEST_F(DesktopTest, TheCalendarDropsDownFromTheKeyboard)
{
    DatePicker* picker = Mainform->DateTimePicker1;
    const QDate before = picker->date();
    QWidget* calendar = picker->Calendar();
    for (const QString& chord : {QStringLiteral("alt+Down"), QStringLiteral("F4")}) {
        // Each round clicks again, so that the second chord also starts with the picker in focus.
        Desktop::Click(picker, QPoint(8, picker->height() / 2));
        Desktop::Key(chord);
        EXPECT_TRUE(Desktop::WaitFor([calendar] { return calendar->isVisible(); })) << chord.toStdString();
        // The press may close the calendar before its release arrives; the counter is content with
        // either of the two. Escape must also leave the date as it was.
        Desktop::Key(QStringLiteral("Escape"));
        EXPECT_TRUE(Desktop::WaitFor([calendar] { return !calendar->isVisible(); })) << chord.toStdString();
        EXPECT_EQ(picker->date(), before) << chord.toStdString();
    }
}

TEST_F(DesktopTest, CaptionsAreThoseOfTheDesignAndDialogsAreCentred)
{
    Desktop::Click(ToolButton("ToolButton8"));
    Desktop::Click(ToolButton("ToolButton9"));
    // Keys go to the active window, and the two dialogs just opened may have taken that place; the
    // menu chords need the main window.
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+h"));
    Desktop::Key(QStringLiteral("a"));
    // The casts give the list a single element type, as the three forms are of different classes.
    for (QWidget* window : {static_cast<QWidget*>(iSetForm), static_cast<QWidget*>(kSetForm), static_cast<QWidget*>(AboutBox)})
        Desktop::WaitUntilShown(window);
    EXPECT_EQ(Desktop::Caption(Mainform), QStringLiteral("ゼンダリ"));
    EXPECT_EQ(Desktop::Caption(iSetForm), QStringLiteral("除外曜日設定"));
    EXPECT_EQ(Desktop::Caption(kSetForm), QStringLiteral("個別除外日設定"));
    EXPECT_EQ(Desktop::Caption(AboutBox), QStringLiteral("バージョン情報"));
    // From the first showing: each window's frame centred on the main window's frame.
    for (QWidget* window : {static_cast<QWidget*>(iSetForm), static_cast<QWidget*>(kSetForm), static_cast<QWidget*>(AboutBox)})
        EXPECT_TRUE(CentredOnMainWindow(window));

    // The windows are all centred on the same point, and a real click lands on whatever lies on
    // top there. The About box would be in the way of the button clicked below.
    AboutBox->hide();
    // Set up before the click, because the callback has to run while the date dialog is open.
    Desktop::WhenModalShows([](QWidget* modal) {
        EXPECT_EQ(modal, DayInputForm);
        EXPECT_EQ(Desktop::Caption(DayInputForm), QStringLiteral("日付－追加"));
        EXPECT_TRUE(CentredOnMainWindow(DayInputForm));
        Desktop::Click(DayInputForm->Button2);
    });
    Desktop::Click(kSetForm->Button1);
    EXPECT_TRUE(Desktop::WaitFor([] { return !DayInputForm->isVisible(); }));
}

TEST_F(DesktopTest, AQuestionOpensInFrontOfTheWeekdayDialog)
{
    // Gives the clearing something to remove; the last check of this test looks for this flag to
    // be gone.
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Desktop::Click(ToolButton("ToolButton8"));
    Desktop::WaitUntilShown(iSetForm);
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+s"));
    bool asked = false;
    // The callback writes to `asked` by reference, so the test has to wait for it before it ends.
    // An ASSERT that fails in here leaves only the callback, not the test.
    Desktop::WhenModalShows([&](QWidget* box) {
        asked = true;
        EXPECT_EQ(Desktop::Caption(box), QStringLiteral("クリア"));
        const QList<WId> stacking = Desktop::Stacking();
        ASSERT_FALSE(stacking.isEmpty());
        EXPECT_EQ(stacking.last(), box->winId()) << "the question is not the topmost window";
        EXPECT_LT(stacking.indexOf(iSetForm->winId()), stacking.indexOf(box->winId()));
        EXPECT_TRUE(CentredOnMainWindow(box));
        // The translated button text is checked only where the program runs in Japanese; the rest
        // of the test holds for other languages too.
        if (QLocale().language() == QLocale::Japanese) {
            auto* yes = static_cast<QMessageBox*>(box)->button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr);
            EXPECT_EQ(yes->text(), QStringLiteral("はい(&Y)"));
        }
        Desktop::Screenshot(QStringLiteral("question-over-weekdays"), {Mainform, iSetForm, box});
        Desktop::Key(QStringLiteral("Return"));  // Yes, the default
    });
    Desktop::Key(QStringLiteral("c"));
    // Both conditions are needed: the flag alone would also be gone if the settings were cleared
    // without a question.
    EXPECT_TRUE(Desktop::WaitFor([&] { return asked && !Settings().SettingFlags.IsWeekdayExcluded(1); }));
}

TEST_F(DesktopTest, YearCalendarFollowsTheYearKeysAndTheWeekdayDialog)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 5, 1));
    // The main window low on the screen: the calendar beside it must move up.
    const QRect area = Mainform->screen()->availableGeometry();
    // bottom() is the last row inside the area, hence the + 1. With an area of 768 rows from 0 and
    // a frame 300 high, the window moves to 468 and ends on row 767.
    const int low = area.bottom() + 1 - Mainform->frameGeometry().height();
    Mainform->move(Mainform->frameGeometry().x(), low);
    // A move is a request to the window manager, so the calendar is opened only after the frame
    // has really arrived.
    ASSERT_TRUE(Desktop::WaitFor([&] { return Desktop::FrameGeometry(Mainform).y() == low; }));
    Desktop::Click(ToolButton("ToolButton11"));
    auto* calendar = Mainform->findChild<YearCalendarWindow*>(QStringLiteral("YearCalendarWindow"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(calendar));
    EXPECT_EQ(Desktop::Caption(calendar), QStringLiteral("年間カレンダー"));
    EXPECT_EQ(calendar->YearBox->value(), 2027);
    // On this 1024x768 desktop its frame, title bar and bottom row of
    // buttons included, lies on the screen.
    const QRect screen = area;
    QRect frame;
    // Until the window manager has set the frame extents, FrameGeometry returns the bare client
    // area, which equals geometry(). Requiring a difference makes sure that the title bar is part
    // of what is compared with the screen. isValid() rules out a size that could not be read.
    EXPECT_TRUE(Desktop::WaitFor([&] {
        frame = Desktop::FrameGeometry(calendar);
        return frame.isValid() && frame != calendar->geometry() && screen.contains(frame);
    })) << "frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height() << " on "
        << screen.width() << 'x' << screen.height();

    Desktop::Activate(calendar);
    Desktop::Click(calendar->YearBox);
    Desktop::Key(QStringLiteral("Next"));  // Page Down: the next year
    ASSERT_TRUE(Desktop::WaitFor([&] { return calendar->YearBox->value() == 2028; }));
    // Computed anew at each call from the current settings and the start month chosen (index 0 is
    // month 1). The same lambda therefore gives the expected numbers both before and after the
    // weekend is excluded.
    const auto year = [&] { return TotalsOfYear(Settings(), 2028, calendar->StartMonthBox->currentIndex() + 1).total; };
    const auto countedText = [&] { return QStringLiteral("稼働日数 %1日").arg(year().counted); };
    EXPECT_TRUE(calendar->TotalsLabel->text().startsWith(countedText()));
    const QString before = calendar->TotalsLabel->text();

    // Saturday and Sunday out in the weekday dialog, while the calendar stays
    // open (on a small screen over the tool bar: the menu is taken by key).
    ExcludeTheWeekend();
    // A failed ASSERT in the helper returns only from the helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    // The old text was kept to tell when the calendar has caught up with the dialog; only then are
    // the new numbers compared.
    EXPECT_TRUE(Desktop::WaitFor([&] { return calendar->TotalsLabel->text() != before; }));
    EXPECT_TRUE(calendar->TotalsLabel->text().startsWith(countedText())) << calendar->TotalsLabel->text().toStdString();
    // Twelve months hold at least 52 whole weeks, so at least 52 Saturdays and 52 Sundays, 104
    // days.
    EXPECT_GE(year().weekday, 104);
    EXPECT_TRUE(calendar->ReasonsLabel->text().startsWith(QStringLiteral("内訳：曜日 %1日").arg(year().weekday)))
        << calendar->ReasonsLabel->text().toStdString();
    Desktop::Screenshot(QStringLiteral("year-calendar"), {Mainform, calendar});
}

// Types a file name into the file dialog that `open` brings up and accepts it.
void ChooseFile(const std::function<void()>& open, const QString& name, const QString& screenshot = QString())
{
    // The callback refers to this function's parameters, so the dialog must have been dealt with
    // before `open` returns.
    Desktop::WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const QList<WId> stacking = Desktop::Stacking();
        EXPECT_EQ(stacking.last(), dialog->winId()) << "the file dialog is not the topmost window";
        if (QLocale().language() == QLocale::Japanese) {
            auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
            ASSERT_NE(lookIn, nullptr);
            EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
        }
        if (!screenshot.isEmpty()) Desktop::Screenshot(screenshot, {dialog});
        // The typed name replaces whatever the dialog suggests. Callers pass a full path, so the
        // folder the dialog starts in does not matter.
        Desktop::Key(QStringLiteral("ctrl+a"));
        Desktop::Type(name);
        Desktop::Key(QStringLiteral("Return"));
    });
    open();
}

TEST_F(DesktopTest, WholeFlowSaveClearOpenCount)
{
    if (QLocale().language() != QLocale::Japanese) GTEST_SKIP() << "run in the Japanese desktop";
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("flow.khg"));

    // Weekends and holidays.
    Desktop::Click(ToolButton("ToolButton8"));
    Desktop::WaitUntilShown(iSetForm);
    // The click goes near the left edge, where the check mark is, instead of the centre of the
    // widget.
    for (int box : {1, 7, 8}) Desktop::Click(iSetForm->CheckBoxes[box], QPoint(6, 8));
    Desktop::Click(iSetForm->Button1);
    EXPECT_TRUE(Desktop::WaitFor([] { return !iSetForm->isVisible(); }));

    // Two dates through the date entry dialog, typed.
    Desktop::Click(ToolButton("ToolButton9"));
    Desktop::WaitUntilShown(kSetForm);
    // The date dialog stays open after Button1, so both dates are added in one showing; Button2
    // closes it. They are typed with the later one first.
    Desktop::WhenModalShows([](QWidget*) {
        for (const QString& day : {QStringLiteral("2009/02/20"), QStringLiteral("2009/02/12")}) {
            Desktop::Click(DayInputForm->DateTimePicker1, QPoint(8, 10));
            Desktop::Key(QStringLiteral("ctrl+a"));
            Desktop::Type(day);
            Desktop::Click(DayInputForm->Button1);
        }
        Desktop::Click(DayInputForm->Button2);
    });
    Desktop::Click(kSetForm->Button1);
    EXPECT_TRUE(Desktop::WaitFor([] { return !DayInputForm->isVisible(); }));
    EXPECT_EQ(kSetForm->ListBox1->count(), 2);
    Desktop::Click(kSetForm->Button3);

    // From 1 to 28 February 2009 there are 27 days. Seven fall on weekends, as a Sunday starts the
    // period and a Saturday ends it and one end is not counted, which leaves 20. The national
    // holiday on the 11th and the dates typed, the 12th and the 20th, take off three more: 17.
    const QString counted = QStringLiteral("結果：あと17日");
    EXPECT_TRUE(CountFor(QStringLiteral("2009/02/01"), QStringLiteral("2009/02/28")).startsWith(counted))
        << Mainform->Label2->text().toStdString();
    // Kept for the end of the test, where the reopened file must bring back exactly this text.
    const QString summary = Mainform->Memo1->toPlainText();

    ChooseFile(
        [] {
            Desktop::Activate(Mainform);
            Desktop::Key(QStringLiteral("alt+f"));
            Desktop::Key(QStringLiteral("a"));
        },
        file, QStringLiteral("file-dialog"));
    // The file is written after the dialog has accepted the name, so its appearance is waited for
    // before the settings are cleared.
    ASSERT_TRUE(Desktop::WaitFor([&] { return QFile::exists(file); }));

    Desktop::WhenModalShows([](QWidget*) { Desktop::Key(QStringLiteral("Return")); });
    Desktop::Key(QStringLiteral("alt+s"));
    Desktop::Key(QStringLiteral("c"));
    ASSERT_TRUE(Desktop::WaitFor([] { return Mainform->Memo1->toPlainText().isEmpty(); }));
    // Moves the end date away from the saved one, so that finding 28 February again later shows
    // that it came from the file.
    TypeDate(Mainform->DateTimePicker2, QStringLiteral("2010/01/01"), true);

    // The cleared settings are an edit of the file: 開く asks first, and
    // いいえ lets the file come back as it was saved.
    QString question;
    Desktop::WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        // ChooseFile is called while the question is still the active modal window. Its wait
        // therefore passes over the question and catches the file dialog that the click on No
        // brings up.
        ChooseFile([box] { Desktop::Click(box->button(QMessageBox::No)); }, file);
    });
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+f"));
    Desktop::Key(QStringLiteral("o"));
    EXPECT_EQ(question, QStringLiteral("設定が変更されています。保存しますか？"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return Mainform->Memo1->toPlainText() == summary; }))
        << Mainform->Memo1->toPlainText().toStdString();
    EXPECT_EQ(Mainform->DateTimePicker2->date(), QDate(2009, 2, 28));
    // Counting again shows that the settings themselves came back from the file, not just their
    // summary: the result must be 17 as before.
    Desktop::Click(ToolButton("ToolButton5"));
    EXPECT_TRUE(Mainform->Label2->text().startsWith(counted)) << Mainform->Label2->text().toStdString();
}

// Adds today through the date entry dialog, as a user does, and closes the list dialog.
void AddADate()
{
    // This is a free function without the fixture's ToolButton, so it looks the button up in the
    // tool bar by its object name.
    Desktop::Click(Mainform->ToolBar1->findChild<QWidget*>(QStringLiteral("ToolButton9")));
    Desktop::WaitUntilShown(kSetForm);
    Desktop::WhenModalShows([](QWidget*) {
        Desktop::Click(DayInputForm->Button1);
        Desktop::Click(DayInputForm->Button2);
    });
    Desktop::Click(kSetForm->Button1);
    // Returns only with both dialogs closed, so that the next modal window a test sees is the one
    // it waits for.
    EXPECT_TRUE(Desktop::WaitFor([] { return !DayInputForm->isVisible(); }));
    Desktop::Click(kSetForm->Button3);
    EXPECT_TRUE(Desktop::WaitFor([] { return !kSetForm->isVisible(); }));
}

// The question about unsaved edits, as the window manager shows it: on top,
// centred on the main window, in Japanese.
void ExpectTheSaveQuestion(QWidget* window)
{
    auto* box = qobject_cast<QMessageBox*>(window);
    // A failure here leaves only this helper; the callback that called it goes on and still
    // answers the box.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Desktop::Caption(box), QStringLiteral("確認"));
    EXPECT_EQ(box->text(), QStringLiteral("設定が変更されています。保存しますか？"));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    const QList<WId> stacking = Desktop::Stacking();
    ASSERT_FALSE(stacking.isEmpty());
    EXPECT_EQ(stacking.last(), box->winId()) << "the question is not the topmost window";
    EXPECT_TRUE(CentredOnMainWindow(box));
}

bool AnyWindowShown()
{
    // Qt lists hidden top-level widgets too, so a closed form still appears here and only its
    // visibility counts.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) return true;
    return false;
}

TEST_F(DesktopTest, ClosingWithAnEditAsksAndEachAnswerDoesItsPart)
{
    AddADate();
    // Makes sure that there is exactly one edit, which the check after the cancelled close
    // compares with.
    ASSERT_EQ(Settings().ExcludedCount, 1);

    // The window manager's close (Alt+F4): キャンセル (Escape) keeps the window and the date.
    bool asked = false;
    Desktop::WhenModalShows([&](QWidget* box) {
        asked = true;
        ExpectTheSaveQuestion(box);
        Desktop::Screenshot(QStringLiteral("unsaved-question"), {Mainform, box});
        Desktop::Key(QStringLiteral("Escape"));
    });
    Desktop::Activate(Mainform);
    // The window manager takes this chord, so the program receives no key. Desktop::Key would wait
    // for one and fail.
    Desktop::WindowManagerKey(QStringLiteral("alt+F4"));
    // `asked` is already set when the callback begins, before Escape is sent; the test goes on
    // only when the question has gone as well.
    ASSERT_TRUE(Desktop::WaitFor([&] { return asked && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Mainform->isVisible());
    EXPECT_EQ(Settings().ExcludedCount, 1);

    // いいえ: the window closes, and with it the last window of the program.
    asked = false;
    Desktop::WhenModalShows([&](QWidget* box) {
        asked = true;
        Desktop::Click(static_cast<QMessageBox*>(box)->button(QMessageBox::No));
    });
    Desktop::Activate(Mainform);
    Desktop::WindowManagerKey(QStringLiteral("alt+F4"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return asked && !AnyWindowShown(); }));
    // Qt's view was checked above; this asks the window manager, which must have dropped the
    // window as well.
    EXPECT_FALSE(Desktop::Stacking().contains(Mainform->winId()));
}

TEST_F(DesktopTest, YesWithoutAFileOpensTheSaveDialogAndItsCancelKeepsTheProgram)
{
    AddADate();
    bool saveDialog = false;
    Desktop::WhenModalShows([&](QWidget* box) {
        ExpectTheSaveQuestion(box);
        // Set up before Return answers the question, and while the question is active, so it waits
        // for the save dialog that follows.
        Desktop::WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            saveDialog = true;
            EXPECT_EQ(Desktop::Caption(dialog), QStringLiteral("名前を付けて保存"));
            Desktop::Key(QStringLiteral("Escape"));
        });
        Desktop::Key(QStringLiteral("Return"));  // はい, the default
    });
    Desktop::Click(ToolButton("ToolButton1"));  // 終了
    ASSERT_TRUE(Desktop::WaitFor([&] { return saveDialog && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Mainform->isVisible());
    // Cancelling the save dialog cancels the closing too: the window stays, and the edit still
    // counts as unsaved.
    EXPECT_TRUE(Mainform->Unsaved().IsModified());
    EXPECT_EQ(Settings().ExcludedCount, 1);
}

TEST_F(DesktopTest, SaveAsOntoAnExistingFileAsksAndNoKeepsItsBytes)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("precious.khl"));
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("precious bytes");
    }
    Settings().SettingFlags.SetHolidaysExcluded(true);
    bool replaceAsked = false;
    Desktop::WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        Desktop::Key(QStringLiteral("ctrl+a"));
        Desktop::Type(file);
        // The wait for the second question starts only now, with the file dialog as the active
        // modal window, and before Return makes the dialog find the existing file.
        Desktop::WhenModalShows([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            replaceAsked = true;
            EXPECT_TRUE(box->text().contains(QStringLiteral("precious.khl"))) << box->text().toStdString();
            EXPECT_EQ(Desktop::Stacking().last(), box->winId()) << "the question is not the topmost window";
            QAbstractButton* no = box->button(QMessageBox::No);
            ASSERT_NE(no, nullptr);
            if (QLocale().language() == QLocale::Japanese) EXPECT_EQ(no->text(), QStringLiteral("いいえ(&N)"));
            Desktop::Screenshot(QStringLiteral("replace-question"), {dialog, box});
            Desktop::Click(no);
        });
        Desktop::Key(QStringLiteral("Return"));
        // No leads back to the file dialog, and Escape may be sent only once that is active again.
        // The wait also keeps `dialog` alive, which the inner callback refers to.
        EXPECT_TRUE(Desktop::WaitFor([&] { return replaceAsked && QApplication::activeModalWidget() == dialog; }));
        Desktop::Key(QStringLiteral("Escape"));
    });
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+f"));
    Desktop::Key(QStringLiteral("a"));
    ASSERT_TRUE(Desktop::WaitFor([] { return !QApplication::activeModalWidget(); }));
    // Without this, untouched bytes could also mean that no save was ever attempted.
    EXPECT_TRUE(replaceAsked);
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("precious bytes"));
}

}  // namespace
