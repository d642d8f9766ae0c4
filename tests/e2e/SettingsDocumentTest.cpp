// The settings as one document, on a real X server with a window manager:
// a window left open follows a change made in another, 上書き保存 after
// 名前を付けて保存 writes the new file, and 終了 ends the program whatever
// else is open.
#include "Desktop.h"
#include "ProgramOnDesktop.h"
#include "app/UnsavedChanges.h"
#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/ISetF.h"
#include "files/SettingsFile.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

class SettingsDocumentOnTheDesktop : public ProgramOnDesktop {
protected:
    // Types `name` into the file dialog that the menu keys bring up.
    static void SaveAsByKeys(const QString& name)
    {
        Desktop::WhenModalShows([&](QWidget* modal) {
            ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
            Desktop::Key(QStringLiteral("ctrl+a"));
            Desktop::Type(name);
            Desktop::Key(QStringLiteral("Return"));
        });
        Desktop::Activate(Mainform);
        Desktop::Key(QStringLiteral("alt+f"));
        Desktop::Key(QStringLiteral("a"));
        ASSERT_TRUE(Desktop::WaitFor([] { return !QApplication::activeModalWidget(); }));
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Ticks the weekend and presses 上書き保存 on the tool bar.
    void ExcludeTheWeekendAndSave()
    {
        ExcludeTheWeekend();
        Desktop::Click(ToolButton("ToolButton4"));  // 上書き保存
        ASSERT_TRUE(Desktop::WaitFor([&] { return !Mainform->Unsaved().IsModified(); }));
    }
    static void ExpectTheWeekendIn(const QString& file)
    {
        const LoadOutcome read = LoadSettingsFile(file, DateText::System());
        ASSERT_EQ(read.status, ReadStatus::Read);
        EXPECT_TRUE(read.content.flags.IsWeekdayExcluded(7));
    }
};

TEST_F(SettingsDocumentOnTheDesktop, DateAfterLeftOpenFollowsTheWeekdayDialog)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 12, 15));
    auto* dialog = OpenDateAfterAndType(QStringLiteral("10"));
    ASSERT_NE(dialog, nullptr);
    const auto shown = [](int month, int day, const char16_t* weekday) {
        return DateDisplay::Instance().Shown(DateText::System()).Write(EncodeDate(2026, month, day)) +
               QStringLiteral("（%1）").arg(QString::fromUtf16(weekday));
    };
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == shown(12, 25, u"金"); }))
        << dialog->ResultLabel->text().toStdString();

    ExcludeTheWeekend();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == shown(12, 29, u"火"); }))
        << dialog->ResultLabel->text().toStdString();
}

TEST_F(SettingsDocumentOnTheDesktop, SaveAfterSaveAsWritesTheNewFileAndLeavesTheOldOne)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("fy2027.khl"));
    const QString second = folder.filePath(QStringLiteral("fy2027b.khl"));
    SaveAsByKeys(first);
    ASSERT_TRUE(QFile::exists(first));
    Mainform->LoadSettings(first);  // as 開く takes it
    SaveAsByKeys(second);
    ASSERT_TRUE(QFile::exists(second));
    const QByteArray left = Bytes(first);
    auto* state = Mainform->findChild<QLabel*>(QStringLiteral("FileState"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return state->text() == QStringLiteral("fy2027b.khl"); })) << state->text().toStdString();

    ExcludeTheWeekend();
    Desktop::Click(ToolButton("ToolButton4"));  // 上書き保存
    ASSERT_TRUE(Desktop::WaitFor([&] { return !Mainform->Unsaved().IsModified(); }));
    EXPECT_EQ(Bytes(first), left) << "the file left behind keeps its bytes";
    const LoadOutcome saved = LoadSettingsFile(second, DateText::System());
    ASSERT_EQ(saved.status, ReadStatus::Read);
    EXPECT_TRUE(saved.content.flags.IsWeekdayExcluded(1));
    EXPECT_TRUE(saved.content.flags.IsWeekdayExcluded(7));
    EXPECT_EQ(state->text(), QStringLiteral("fy2027b.khl"));
}

// A recent file gone since, chosen while another file is open: the warning,
// and nothing else changes; 上書き保存 writes the file that is open.
TEST_F(SettingsDocumentOnTheDesktop, AGoneRecentFileLeavesTheOpenFileAsItWas)
{
    QTemporaryDir folder;
    const QString gone = folder.filePath(QStringLiteral("gone.khl"));
    const QString kept = folder.filePath(QStringLiteral("kept.khl"));
    SaveAsByKeys(gone);
    SaveAsByKeys(kept);
    ASSERT_TRUE(QFile::remove(gone));
    auto* state = Mainform->findChild<QLabel*>(QStringLiteral("FileState"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return state->text() == QStringLiteral("kept.khl"); }));

    QString warning;
    Desktop::WhenModalShows([&](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) warning = label->text();
        Desktop::Key(QStringLiteral("Return"));
    });
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+f"));
    Desktop::Key(QStringLiteral("r"));
    Desktop::Key(QStringLiteral("2"));  // the older of the two
    ASSERT_TRUE(Desktop::WaitFor([&] { return !warning.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(warning, QStringLiteral("ファイルがありません！"));
    EXPECT_EQ(state->text(), QStringLiteral("kept.khl"));
    EXPECT_FALSE(Mainform->Unsaved().IsModified());

    ExcludeTheWeekendAndSave();
    EXPECT_FALSE(QFile::exists(gone)) << "上書き保存 wrote the file that was gone";
    ExpectTheWeekendIn(kept);
}

// 上書き保存 of an opened text file writes text again, so that a file kept
// in version control or read by another tool keeps its kind.
TEST_F(SettingsDocumentOnTheDesktop, SaveKeepsAnOpenedTextFileText)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shared.khg"));
    SaveAsByKeys(file);
    ASSERT_TRUE(Bytes(file).startsWith("Zendaly File\r\n"));
    Mainform->LoadSettings(file);  // as 開く takes it
    ExcludeTheWeekendAndSave();
    const QByteArray saved = Bytes(file);
    EXPECT_TRUE(saved.startsWith("Zendaly File\r\n")) << saved.left(16).toHex().toStdString();
    ExpectTheWeekendIn(file);
}

// 設定をクリア of an opened file is an edit of that file: the ＊ shows, and
// closing asks before the cleared settings would be lost or written.
TEST_F(SettingsDocumentOnTheDesktop, ClearingAnOpenedFileLeavesItUnsaved)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("week.khl"));
    ExcludeTheWeekend();
    SaveAsByKeys(file);
    const QByteArray saved = Bytes(file);
    auto* state = Mainform->findChild<QLabel*>(QStringLiteral("FileState"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return state->text() == QStringLiteral("week.khl"); }));

    Desktop::WhenModalShows([](QWidget*) { Desktop::Key(QStringLiteral("Return")); });  // はい
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+s"));
    Desktop::Key(QStringLiteral("c"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return !Settings().SettingFlags.IsWeekdayExcluded(7); }));
    EXPECT_TRUE(Desktop::WaitFor([&] { return state->text() == QStringLiteral("week.khl ＊"); })) << state->text().toStdString();

    QString question;
    Desktop::WhenModalShows([&](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) question = label->text();
        Desktop::Key(QStringLiteral("Escape"));  // キャンセル
    });
    Desktop::Activate(Mainform);
    Desktop::WindowManagerKey(QStringLiteral("alt+F4"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return !question.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Mainform->isVisible());
    EXPECT_EQ(Bytes(file), saved) << "nothing was written without the question";
}

// Once counted, the result line answers for the dates and the settings on
// screen: after a weekday change, 終了日に設定 and 開く alike.
TEST_F(SettingsDocumentOnTheDesktop, TheResultFollowsTheWeekdaysTheEndDateAndAnOpenedFile)
{
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.khl"));
    Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 12, 1));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2026, 12, 31));
    SaveAsByKeys(plain);  // nothing excluded, the period ending 2026/12/31
    const auto shows = [](int days) {
        return Desktop::WaitFor([days] {
            return Mainform->Label2->text().startsWith(QStringLiteral("結果：あと%1日　").arg(days));
        });
    };
    Desktop::Click(ToolButton("ToolButton5"));  // 計算実行
    ASSERT_TRUE(shows(30)) << Mainform->Label2->text().toStdString();

    ExcludeTheWeekend();
    EXPECT_TRUE(shows(22)) << "a weekday change: " << Mainform->Label2->text().toStdString();
    SaveAsByKeys(folder.filePath(QStringLiteral("weekdays.khl")));

    // 日付を求める: 10 counted days after 2026/12/01 is 2026/12/15.
    auto* dialog = OpenDateAfterAndType(QStringLiteral("10"));
    ASSERT_NE(dialog, nullptr);
    auto* use = dialog->findChild<QPushButton*>(QStringLiteral("UseButton"));
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(Desktop::WaitFor([&] { return use->isEnabled(); }));
    Desktop::Click(use);
    ASSERT_TRUE(Desktop::WaitFor([] { return Mainform->DateTimePicker2->Day() == EncodeDate(2026, 12, 15); }));
    EXPECT_TRUE(shows(10)) << "終了日に設定: " << Mainform->Label2->text().toStdString();
    dialog->hide();

    // 開く: the file without exclusions and its period date.
    Desktop::WhenModalShows([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
        Desktop::Key(QStringLiteral("ctrl+a"));
        Desktop::Type(plain);
        Desktop::Key(QStringLiteral("Return"));
    });
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+f"));
    Desktop::Key(QStringLiteral("o"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return !Settings().SettingFlags.IsWeekdayExcluded(7); }));
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2026, 12, 31));
    EXPECT_TRUE(shows(30)) << "開く: " << Mainform->Label2->text().toStdString();
}

// The real program: F1, then 終了 from the menu; the process ends with the
// help window open.
TEST(ProgramOnItsOwn, ExitEndsTheProgramWithTheHelpOpen)
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZENDALY_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const auto window = [](const QString& name) {
        return Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .value(0);
    };
    const QString main = window(QStringLiteral("^ゼンダリ$"));
    ASSERT_FALSE(main.isEmpty());
    Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")});
    ASSERT_FALSE(window(QStringLiteral("^ゼンダリ ヘルプ$")).isEmpty());
    Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+f")});
    Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("x")});
    // It may have ended already, while the last xdotool ran in an event loop.
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(15000);
    if (!ended) program.kill();
    EXPECT_TRUE(ended) << "the program runs on after 終了";
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
