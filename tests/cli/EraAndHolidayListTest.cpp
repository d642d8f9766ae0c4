/*
 * Checks how the commands take holidays from a published list and how they read and print dates in
 * Japanese eras. The list tests share a fixture that makes changed copies of the published CSV,
 * which are then compared with the program's own holidays or used in their place through
 * --holidays-file. Comparing gives status 0 for agreement, 3 for differences and 2 for a file that
 * cannot be used. The era tests cover both directions, dates printed with --era and era dates
 * given as operands, and one saves a settings file and shows it again.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "support/QtPrinters.h"
#include "support/ScratchFolder.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The macro must expand to a plain string literal, because it is joined with the file name at
// compile time.
const QString Published = QStringLiteral(ZENDALY_TEST_DATA_DIR "/syukujitsu.csv");

// Takes Path, Write and Bytes from ScratchFolderTest, so the changed copies are written as scratch
// files and the published list is only read.
class HolidayListCompare : public ScratchFolderTest {
protected:
    // The published list changed as `edit` says, in its own encoding.
    QString Edited(const QString& name, const std::function<void(QString&)>& edit)
    {
        // The edits search for Japanese text, so the bytes are decoded first and encoded again
        // afterwards. QString::replace does nothing when its text is not found, so an edit must
        // match the list exactly, including the slashes, the months without leading zeros and the
        // CRLF.
        QStringDecoder decode("windows-31j");
        QString text = decode.decode(Bytes(Published));
        edit(text);
        QStringEncoder encode("windows-31j");
        return Write(name, encode.encode(text));
    }
};

TEST_F(HolidayListCompare, ThePublishedListAgrees)
{
    const CliRun run = Cli({"holidays", "--compare", Published});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(Cli({"holidays", "--compare=" + Published}).status, 0);
}

TEST_F(HolidayListCompare, ADayAddedRemovedAndRenamedAreThreeLines)
{
    // The new day is appended at the end of the file, after 11/3, yet its line is expected between
    // the other two: the differences come out in date order. The columns are date, kind, the
    // program's name and the file's name, and the side that lacks the day stays empty between its
    // tabs.
    const QString path = Edited(QStringLiteral("changed.csv"), [](QString& text) {
        text.replace(QStringLiteral("2026/5/5,こどもの日\r\n"), QStringLiteral("2026/5/5,子供の日\r\n"));
        text.replace(QStringLiteral("2026/11/3,文化の日\r\n"), QString());
        text += QStringLiteral("2026/6/15,新しい祝日\r\n");
    });
    const CliRun run = Cli({"holidays", "--compare", path});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, QStringLiteral("2026-05-05\tname differs\tこどもの日\t子供の日\n"
                                      "2026-06-15\tonly in the file\t\t新しい祝日\n"
                                      "2026-11-03\tonly in the program\t文化の日\t\n"));
    // --era changes the date column alone; the kind and both names stay as they were.
    EXPECT_EQ(Cli({"holidays", "--era", "--compare", path}).out.split(QLatin1Char('\n'))[0],
              QStringLiteral("令和8年5月5日\tname differs\tこどもの日\t子供の日"));
}

TEST_F(HolidayListCompare, BrokenFilesNameTheLineAndPrintNothing)
{
    struct Row { QString name; std::function<void(QString&)> edit; const char* message; };
    const Row rows[] = {
        {"noname.csv", [](QString& t) { t.replace(QStringLiteral("1990/11/12,即位礼正殿の儀"), QStringLiteral("1990/11/12")); },
         "line 435: not a date YYYY/M/D and a name"},
        {"impossible.csv", [](QString& t) { t.replace(QStringLiteral("1955/1/15,"), QStringLiteral("1955/2/30,")); },
         "line 3: no such date"},
        {"header.csv", [](QString& t) { t.replace(QStringLiteral("国民の祝日・休日月日"), QStringLiteral("日付")); },
         "line 1: not the header of the holiday list"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli({"holidays", "--compare", Edited(r.name, r.edit)});
        EXPECT_EQ(run.status, 2) << r.message;
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.message))) << run.err.toStdString();
    }
    // A missing file is named in the message. --compare without a file, and --compare together
    // with a year, are refused as well.
    const CliRun missing = Cli({"holidays", "--compare", Path("none.csv")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.csv")));
    EXPECT_EQ(Cli({"holidays", "--compare"}).status, 2);
    EXPECT_EQ(Cli({"holidays", "--compare", Published, "2019"}).status, 2);
}

// --holidays-file: the list's days in its years, the rules' outside them, on
// every command that judges holidays; the next command is back on the rules.
TEST_F(HolidayListCompare, HolidaysFileDecidesTheListsYears)
{
    // In 2026 the list now lacks 11/3 and has two extra holidays in a row, 12/15 and 12/16, so its
    // results can be told from those of the rules.
    const QString path = Edited(QStringLiteral("changed.csv"), [](QString& text) {
        text.replace(QStringLiteral("2026/11/3,文化の日\r\n"), QString());
        text += QStringLiteral("2026/12/15,記念日\r\n2026/12/16,記念日\r\n");
    });
    const QString list = "--holidays-file=" + path;
    // The two expected texts are set or left out together. When they are left out, the run with
    // the list must print the same as the run without it.
    struct Row { QStringList args; std::optional<QString> withList, withRules; };
    // From 2026-11-01 to 12-31 there are 60 days after the first. The rules take off 11-03 and
    // 11-23, which leaves 58; the list takes off 11-23, 12-15 and 12-16, which leaves 57. One
    // counted day after 12-14 is 12-15 by the rules, but 12-17 by the list, because both added
    // days are skipped.
    const Row rows[] = {
        {{"count", "2026-11-01", "2026-12-31", "--holidays"}, "57\n", "58\n"},
        {{"count", "2027-11-01", "2027-12-31", "--holidays"}, "58\n", "58\n"},  // 2027 is outside the list
        {{"count", "2026-11-01", "2026-12-31", "--holidays", "--fixed-rules"}, std::nullopt, std::nullopt},
        {{"date", "2026-12-14", "1", "--holidays"}, "2026-12-17\n", "2026-12-15\n"},
        {{"count", "2026-12-01", "2026-12-31", "--holidays", "--list"}, "2026-12-15\t記念日\n2026-12-16\t記念日\n", ""},
    };
    for (const Row& r : rows) {
        const CliRun withList = Cli(r.args + QStringList{list});
        // Runs after the command with the list, so a list that stayed in force would show up here
        // as a wrong result.
        const CliRun withRules = Cli(r.args);
        ASSERT_EQ(withList.status, 0) << withList.err.toStdString();
        const std::string what = r.args.join(' ').toStdString();
        if (r.withList) {
            EXPECT_EQ(withList.out, *r.withList) << what;
            EXPECT_EQ(withRules.out, *r.withRules) << what;
        } else {
            EXPECT_EQ(withList.out, withRules.out) << what;  // the list is the current law's only
        }
    }
    // One call covers a year inside the list and one outside it: 11-03 is gone in 2026 but still
    // there in 2027, where the rules decide.
    const QString names = Cli({"holidays", "2026", "2027", "--names", "--holidays-file", path}).out;
    EXPECT_TRUE(names.contains(QStringLiteral("2026-12-15\t記念日\n")));
    EXPECT_FALSE(names.contains(QStringLiteral("2026-11-03")));
    EXPECT_TRUE(names.contains(QStringLiteral("2027-11-03\t文化の日\n")));
    EXPECT_TRUE(names.contains(QStringLiteral("2026-05-06\t振替休日\n")));  // the list says 休日
    EXPECT_FALSE(Cli({"holidays", "2026", "--holidays-file", path}).out.contains(QStringLiteral("2026-11-03")));
    EXPECT_TRUE(Cli({"holidays", "2026"}).out.contains(QStringLiteral("2026-11-03")));
    EXPECT_TRUE(Cli({"ics", "2026-12-01", "2026-12-31", "--holidays", "--holidays-file", path}).out.contains(QStringLiteral("SUMMARY:記念日")));
    const QString calendar = Cli({"calendar", "2026", "--holidays", "--holidays-file", path}).out;
    // November 2026 has 30 days and, without 11-03, only 11-23 as a holiday, so 29 remain.
    EXPECT_TRUE(calendar.contains(QStringLiteral("2026-11\t30\t29\t")));
    EXPECT_NE(calendar, Cli({"calendar", "2026", "--holidays"}).out);

    // This count does not ask for --holidays, and the broken list still stops it: the file is read
    // and checked whenever it is named.
    const CliRun broken = Cli({"count", "2026-01-01", "2026-12-31", "--holidays-file",
                               Edited(QStringLiteral("broken.csv"), [](QString& t) { t.replace(QStringLiteral("1955/1/15,"), QStringLiteral("1955/2/30,")); })});
    EXPECT_EQ(broken.status, 2);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("line 3: no such date"))) << broken.err.toStdString();
    EXPECT_EQ(Cli({"count", "2026-01-01", "2026-12-31", "--holidays-file", Path("none.csv")}).status, 2);
}

TEST(EraDates, EraOptionPrintsDatesInTheirEra)
{
    struct Row { QStringList args; const char* out; };
    // The rows sit on the borders between eras. 1989 starts in 昭和64年 and has turned to 平成元年 by 15
    // January, and the first year of an era is written 元 instead of 1. 1872-12-31 keeps its plain
    // form, as Japan took up the Gregorian calendar on 1873-01-01. In the count rows all weekdays
    // are excluded, so --list prints each day after the first.
    const Row rows[] = {
        {{"holidays", "--era", "1989"}, "昭和64年1月1日\n昭和64年1月2日\n平成元年1月15日\n"},
        {{"date", "2019-04-30", "1", "--era"}, "令和元年5月1日\n"},
        {{"date", "1872-12-31", "0", "--era"}, "1872-12-31\n"},
        {{"count", "1926-12-24", "1926-12-26", "--list", "--era", "--weekdays", "1,2,3,4,5,6,7"},
         "昭和元年12月25日\t土曜日\n昭和元年12月26日\t日曜日\n"},
        {{"count", "1912-07-29", "1912-07-30", "--list", "--era", "--weekdays", "1,2,3,4,5,6,7"}, "大正元年7月30日\t火曜日\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // The holidays row gives only the first three lines of its year, so the output is cut to
        // that length; the other commands must match in full.
        const QString out = r.args[0] == QLatin1String("holidays") ? run.out.left(QString::fromUtf8(r.out).size()) : run.out;
        EXPECT_EQ(out, QString::fromUtf8(r.out)) << r.args.join(' ').toStdString();
    }
    EXPECT_EQ(Cli({"count", "2026-01-01", "2026-02-01", "--era"}).status, 2);  // --era goes with --list
}

TEST(EraDates, EveryDateOperandTakesEraDates)
{
    struct Row { QStringList args; int status; const char* out; };
    // Operands may mix era and plain dates, and may use slashes, dots, kanji, small letters or
    // full-width characters. H21.2.1 is 2009-02-01: 27 days follow it up to 02-28, less four
    // Saturdays and three Sundays, which gives 20. An era date past the era's last day is refused
    // and not carried into the next era: 平成 ended on 2019-04-30, and 1989-01-08 was already 平成.
    const Row rows[] = {
        {{"count", "R8/12/15", "令和8年12月25日"}, 0, "10\n"},
        {{"count", "H21.2.1", "2009-02-28", "--weekdays", "sun,sat"}, 0, "20\n"},
        {{"count", "2009-02-01", "2009-02-28", "--dates", "H21/2/12, h21/2/13"}, 0, "25\n"},
        {{"date", "S64.1.7", "1"}, 0, "1989-01-08\n"},
        {{"date", "令和元年5月1日", "-1"}, 0, "2019-04-30\n"},
        {{"date", "Ｒ８／１２／１５", "0"}, 0, "2026-12-15\n"},
        {{"date", "H31/5/1", "0"}, 2, ""},
        {{"date", "S64/1/8", "0"}, 2, ""},
        {{"count", "R8/2/30", "2026-03-01"}, 2, ""},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString() << ' ' << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(r.out)) << r.args.join(' ').toStdString();
    }
    EXPECT_TRUE(Cli({"date", "H31/5/1", "0"}).err.contains(QStringLiteral("era")));
}

TEST_F(HolidayListCompare, ShowWithEraWritesTheDatesInTheirEra)
{
    QLocale::setDefault(QLocale::c());
    SettingsFileContent content;
    // The whole part of the value is the day and the fraction a time within it. With .76 the date
    // must still print as 1 May, so the fraction is dropped and not rounded up.
    content.periodDate = EncodeDate(2019, 5, 1) + 0.76680790509;
    content.flags(6, 1) = true;
    content.dates = {EncodeDate(1989, 1, 7) + 0.3536138194};
    // SaveSettingsFile returns something that tests true on failure, hence ASSERT_FALSE; without
    // the file the run below would have nothing to show.
    ASSERT_FALSE(SaveSettingsFile(Path("era.khl"), SettingsFormat::Binary, content));
    const CliRun run = Cli({"show", "--era", Path("era.khl")});
    // The system locale is put back before the checks, as the command has finished by then.
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Only the end of the output is compared, the excluded dates and the period, which are the
    // parts that hold dates in this file.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("個別除外日：\n昭和64年1月7日\n期間：令和元年5月1日\n"))) << run.out.toStdString();
}

}  // namespace
