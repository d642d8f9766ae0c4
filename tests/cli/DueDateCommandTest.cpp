/*
 * Runs the date and count commands through Cli and holds their exit status, output and messages
 * against worked due dates. Single commands sit in Row tables that Check walks through, while the
 * batch cases write a small CSV into a temporary folder, close it and run the same options over
 * the file. A refused single command gives status 2 and prints no date. A batch with a refused row
 * also ends with 2, but still writes its other dates and keeps the refused row with an empty date
 * field.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// `out` must equal the whole output, while `err` need only occur somewhere in the message. An
// empty `err` matches any text, so the rows that succeed say nothing about standard error. Both
// are UTF-8, because rows with --era expect Japanese text.
struct Row {
    QStringList args;
    int status;
    const char* out;
    const char* err;
};

// Uses EXPECT and not ASSERT, so one wrong row does not hide the rows after it. The joined
// arguments go into each failure message, since the line number reported is the same for all rows.
void Check(const Row& r)
{
    const CliRun run = Cli(r.args);
    const std::string args = r.args.join(' ').toStdString();
    EXPECT_EQ(run.status, r.status) << args;
    EXPECT_EQ(run.out, QString::fromUtf8(r.out)) << args;
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.err))) << args << ": " << run.err.toStdString();
}

TEST(DueDateCommand, CalendarUnitsMonthEndsAndRolls)
{
    // The three rolls differ when the target is closed at a month's end. 2027-01-31 plus one month
    // gives Sunday 02-28: preceding goes back to Friday 02-26, following goes on to Monday 03-01,
    // and modified-following returns to 02-26 because 03-01 is in another month. Without --roll
    // the closed day itself is printed. With every weekday closed, a roll has no day to reach and
    // is refused, but the same command without --roll still gives 2026-02-01. count leaves out its
    // first day: from 12-28 the banks' open days are 12-29, 12-30, 01-04 and 01-05, so 4.
    const Row rows[] = {
        // 月末締め翌月末払い: 2027-02-28 is a Sunday.
        {{"date", "2027-01-31", "1", "--unit", "months", "--month-end", "--closed", "banks", "--roll", "preceding"}, 0, "2027-02-26\n", ""},
        {{"date", "2027-01-31", "1", "--unit", "months", "--month-end", "--closed", "banks", "--roll", "following"}, 0, "2027-03-01\n", ""},
        {{"date", "2027-01-15", "1", "--unit=months", "--month-end", "--closed=banks", "--roll=modified-following"}, 0, "2027-02-26\n", ""},
        {{"date", "2027-01-31", "1", "--unit", "months", "--month-end", "--closed", "banks"}, 0, "2027-02-28\n", ""},
        // 翌月10日払い: 2027-01-10 is a Sunday and 01-11 成人の日.
        {{"date", "2026-12-10", "1", "--unit", "months", "--closed", "banks", "--roll", "following"}, 0, "2027-01-12\n", ""},
        // 期限: one month from 1/31 ends on 2/28 (a Saturday in 2026), moved to the next open day.
        {{"date", "2026-01-31", "1", "--unit", "months", "--closed", "administrative", "--roll", "following"}, 0, "2026-03-02\n", ""},
        {{"date", "2026-01-31", "1", "--unit", "months", "--closed", "administrative", "--roll", "following", "--era"}, 0, "令和8年3月2日\n", ""},
        // Month ends in leap and common years, negative months, N = 0.
        {{"date", "2024-01-31", "1", "--unit", "months"}, 0, "2024-02-29\n", ""},
        {{"date", "2026-03-31", "-1", "--unit", "months"}, 0, "2026-02-28\n", ""},
        {{"date", "2024-02-29", "1", "--unit", "years"}, 0, "2025-02-28\n", ""},
        {{"date", "2028-02-10", "0", "--unit", "months", "--month-end"}, 0, "2028-02-29\n", ""},
        {{"date", "2026-12-15", "-2", "--unit", "weeks"}, 0, "2026-12-01\n", ""},
        {{"date", "2026-12-15", "20", "--unit", "days"}, 0, "2027-01-04\n", ""},
        // The year's end: 12/29 closes the administration, 12/31 the banks.
        {{"date", "2026-12-29", "0", "--unit", "days", "--closed", "banks", "--roll", "following"}, 0, "2026-12-29\n", ""},
        {{"date", "2026-12-29", "0", "--unit", "days", "--closed", "administrative", "--roll", "following"}, 0, "2027-01-04\n", ""},
        {{"date", "2027-01-02", "0", "--unit", "days", "--closed", "administrative", "--roll", "preceding"}, 0, "2026-12-28\n", ""},
        {{"date", "2026-11-30", "1", "--unit", "months", "--month-end", "--closed", "banks", "--roll", "modified-following"}, 0, "2026-12-30\n", ""},
        // The options' own days add to a preset: --yearly and --dates.
        {{"date", "2027-01-31", "1", "--unit", "months", "--month-end", "--closed", "banks", "--dates", "2027-03-01", "--roll", "following"}, 0, "2027-03-02\n", ""},
        {{"date", "2027-08-12", "0", "--unit", "days", "--weekdays", "sat,sun", "--yearly", "08-13..08-16", "--roll", "following"}, 0, "2027-08-12\n", ""},
        {{"date", "2027-08-13", "0", "--unit", "days", "--weekdays", "sat,sun", "--yearly", "08-13..08-16", "--roll", "following"}, 0, "2027-08-17\n", ""},
        // Counted days: the roll moves FROM only with N = 0; --closed counts as the settings.
        {{"date", "2027-01-10", "0", "--closed", "banks", "--roll", "following"}, 0, "2027-01-12\n", ""},
        {{"date", "2027-01-10", "0", "--closed", "banks"}, 0, "2027-01-10\n", ""},
        {{"date", "2026-12-30", "1", "--closed", "banks"}, 0, "2027-01-04\n", ""},
        {{"count", "2026-12-28", "2027-01-05", "--closed", "banks"}, 0, "4\n", ""},
        {{"count", "2026-12-28", "2027-01-05", "--closed", "administrative"}, 0, "2\n", ""},
        // Refusals.
        {{"date", "2026-01-31", "1", "--month-end"}, 2, "", "--month-end needs --unit"},
        {{"date", "2026-01-31", "1", "--unit", "fortnights"}, 2, "", "'fortnights'"},
        {{"date", "2026-01-31", "1", "--unit", "months", "--roll", "nearest"}, 2, "", "'nearest'"},
        {{"date", "2026-01-31", "1", "--closed", "bank"}, 2, "", "'bank'"},
        {{"date", "9999-12-15", "1", "--unit", "months"}, 2, "", "1 months from 9999-12-15 lies outside"},
        {{"date", "9999-12-31", "0", "--unit", "days", "--weekdays", "fri", "--roll", "following"}, 2, "", "outside"},
        {{"date", "2026-01-01", "1", "--unit", "months", "--weekdays", "1,2,3,4,5,6,7", "--roll", "following"}, 2, "", "no counted day"},
        {{"date", "2026-01-01", "1", "--unit", "months", "--weekdays", "1,2,3,4,5,6,7"}, 0, "2026-02-01\n", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(DueDateCommand, BatchTakesTheSameOptions)
{
    // Sets the default locale of the whole process, so the runs below do not depend on the
    // machine's regional settings.
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rows.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("from,n\r\n2027-01-31,1\r\n2026-11-30,1\r\n2026-12-20,-1\r\n9999-12-15,1\r\nx,1\r\n");
    // QFile buffers its writes, so the file must be closed before the command opens it by name.
    file.close();
    const CliRun run = Cli({"date", "--batch", file.fileName(), "--unit", "months", "--month-end", "--closed", "banks",
                            "--roll", "modified-following"});
    // Two bad rows set the status for the whole run, although the three good rows have their
    // dates. The bad rows stay in the output with an empty last field, so its lines still match
    // those of the input.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "from,n,date\r\n2027-01-31,1,2027-02-26\r\n2026-11-30,1,2026-12-30\r\n"
                       "2026-12-20,-1,2026-11-30\r\n9999-12-15,1,\r\nx,1,\r\n");
    EXPECT_TRUE(run.err.contains("line 5: the date 1 months from 9999-12-15 lies outside")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("line 6: ")) << run.err.toStdString();
    // The one computation: a row of a batch and the command agree, with period-dependent settings too.
    const QStringList options{"--unit", "days", "--closed", "administrative", "--monthly", "2sat", "--roll", "following"};
    // Truncate drops the first file's rows; the path stays the same, so the next run reads only
    // the two rows below.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // There is no header this time, so the first line is already data and the output gets no
    // heading either. 2026-12-01 plus 11 days is 12-12, the second Saturday, and rolls to Monday
    // 12-14. Plus 28 days is 12-29, where the administration's year-end closing begins, and rolls
    // to 2027-01-04.
    file.write("2026-12-01,11\n2026-12-01,28\n");
    file.close();
    const CliRun batch = Cli(QStringList{"date", "--batch", file.fileName()} + options);
    EXPECT_EQ(batch.out, "2026-12-01,11,2026-12-14\n2026-12-01,28,2027-01-04\n");
    EXPECT_EQ(Cli(QStringList{"date", "2026-12-01", "11"} + options).out, "2026-12-14\n");
    EXPECT_EQ(Cli(QStringList{"date", "2026-12-01", "28"} + options).out, "2027-01-04\n");
    // The default locale outlives this test, and later tests in the same process would otherwise
    // run under the C locale.
    QLocale::setDefault(QLocale::system());
}

// The last day of a period by the Civil Code: the event day is not counted,
// a month's end stays a month's end, and 第142条 extends it off closed days.
TEST(DueDateCommand, PeriodEndsByTheCivilCode)
{
    // A period starts on the day after FROM and ends on the day before the matching day. From
    // 2027-02-28 one month runs from 03-01 to 03-31, where plain month arithmetic would give
    // 03-28. From 2027-01-29 three months run from 01-30 to 04-29. From 2027-04-30 three months
    // end on Saturday 07-31, which the roll moves to Monday 08-02. N = 0 gives FROM itself, a
    // negative N is refused, and --period needs --unit and cannot be joined with --month-end.
    const Row rows[] = {
        {{"date", "2027-02-28", "1", "--unit", "months", "--period"}, 0, "2027-03-31\n", ""},
        {{"date", "2027-04-30", "3", "--unit", "months", "--period"}, 0, "2027-07-31\n", ""},
        {{"date", "2027-04-30", "3", "--unit", "months", "--period", "--closed", "administrative", "--roll", "following"}, 0, "2027-08-02\n", ""},
        {{"date", "2027-01-29", "3", "--unit", "months", "--period"}, 0, "2027-04-29\n", ""},
        {{"date", "2027-02-28", "1", "--unit", "years", "--period"}, 0, "2028-02-29\n", ""},
        {{"date", "2027-02-28", "1", "--unit=years", "--period", "--era"}, 0, "令和10年2月29日\n", ""},
        {{"date", "2027-01-10", "2", "--unit", "weeks", "--period"}, 0, "2027-01-24\n", ""},
        {{"date", "2026-12-19", "10", "--unit", "days", "--period", "--closed", "administrative", "--roll", "following"}, 0, "2027-01-04\n", ""},
        {{"date", "2027-01-29", "0", "--unit", "months", "--period"}, 0, "2027-01-29\n", ""},
        {{"date", "2027-01-29", "-1", "--unit", "months", "--period"}, 2, "", "N must not be negative ('-1')"},
        {{"date", "2027-01-29", "3", "--period"}, 2, "", "--period needs --unit"},
        {{"date", "2027-01-29", "3", "--unit", "months", "--period", "--month-end"}, 2, "", "--period and --month-end"},
        {{"date", "9999-12-15", "1", "--unit", "months", "--period"}, 2, "", "outside"},
    };
    for (const Row& r : rows) Check(r);
    // A batch refuses such a row alone.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rows.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The refused row stands between two good ones, which shows that the batch goes on after it.
    file.write("2027-04-30,3\n2027-01-29,-1\n2027-02-28,1\n");
    file.close();
    const CliRun run = Cli({"date", "--batch", file.fileName(), "--unit", "months", "--period", "--closed", "administrative",
                            "--roll", "following"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "2027-04-30,3,2027-08-02\n2027-01-29,-1,\n2027-02-28,1,2027-03-31\n");
    EXPECT_TRUE(run.err.contains("line 2: --period counts a period forward")) << run.err.toStdString();
}

}  // namespace
