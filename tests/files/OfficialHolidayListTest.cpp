#include "files/OfficialHolidayList.h"

#include "calendar/CurrentLawHolidays.h"
#include "calendar/HolidayNames.h"
#include "calendar/HolidayTable.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray PublishedBytes()
{
    QFile file(QStringLiteral(ZENDALY_TEST_DATA_DIR "/syukujitsu.csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString PublishedText()
{
    QStringDecoder sjis("windows-31j", QStringDecoder::Flag::Stateless);
    const QString text = sjis.decode(PublishedBytes());
    EXPECT_FALSE(sjis.hasError());
    return text;
}

QByteArray ShiftJis(const QString& text)
{
    QStringEncoder sjis("windows-31j", QStringEncoder::Flag::Stateless);
    const QByteArray bytes = sjis.encode(text);
    EXPECT_FALSE(sjis.hasError());
    return bytes;
}

// The repository's copy is the list in its published form: Shift_JIS, CR LF.
TEST(OfficialHolidayList, TheRepositoryCopyIsInThePublishedEncoding)
{
    const QByteArray bytes = PublishedBytes();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    EXPECT_TRUE(utf8.hasError()) << "not Shift_JIS";
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(PublishedText().startsWith(OfficialListHeader + QStringLiteral("\r\n1955/1/1,元日\r\n")));
}

// The program's current-law holidays are the published days, 1955..2026,
// and differ in no name beyond the list's usual forms.
TEST(OfficialHolidayList, ThePublishedListAgreesWithTheProgram)
{
    const OfficialListRead list = ReadOfficialHolidayList(PublishedBytes());
    ASSERT_TRUE(list.Ok()) << int(list.problem) << " line " << list.line;
    EXPECT_EQ(list.days.size(), 1050u);
    EXPECT_EQ(list.firstYear, 1955);
    EXPECT_EQ(list.lastYear, 2026);
    EXPECT_EQ(CompareWithCurrentLaw(list), std::vector<HolidayDifference>{});

    std::vector<DaySerial> ours;
    HolidayTable::CurrentLaw().ForEach(EncodeDate(1955, 1, 1), EncodeDate(2026, 12, 31), [&](DaySerial d) { ours.push_back(d); });
    std::vector<DaySerial> listed;
    for (const ListedHoliday& h : list.days) listed.push_back(h.day);
    EXPECT_EQ(listed, ours);
}

// A spreadsheet's UTF-8 copy, with a BOM or without, with LF or CR LF and
// quoted fields, reads to the same days and names.
TEST(OfficialHolidayList, Utf8CopiesReadAsThePublishedOne)
{
    const OfficialListRead published = ReadOfficialHolidayList(PublishedBytes());
    ASSERT_TRUE(published.Ok());
    const QString text = PublishedText();
    QString quoted = text;
    quoted.replace(QStringLiteral(","), QStringLiteral("\",\"")).replace(QStringLiteral("\r\n"), QStringLiteral("\"\r\n\""));
    quoted = QLatin1Char('"') + quoted.chopped(1);
    const QByteArray copies[] = {
        text.toUtf8(),
        "\xEF\xBB\xBF" + text.toUtf8(),
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(),
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(",,\r\n")).toUtf8(),
        quoted.toUtf8(),
        text.chopped(2).toUtf8(),  // no line end after the last line
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toUtf8(),  // a lone CR, as old Macs end lines
    };
    for (const QByteArray& copy : copies) {
        const OfficialListRead read = ReadOfficialHolidayList(copy);
        ASSERT_TRUE(read.Ok()) << int(read.problem) << " line " << read.line << ": " << copy.left(80).toStdString();
        ASSERT_EQ(read.days.size(), published.days.size());
        for (std::size_t i = 0; i < read.days.size(); ++i) {
            ASSERT_EQ(read.days[i].day, published.days[i].day);
            ASSERT_EQ(read.days[i].name, published.days[i].name);
        }
    }
}

// A day added, one taken away and one renamed are three differences, in
// the order of the days.
TEST(OfficialHolidayList, ComparisonNamesEachDifferingDay)
{
    QString text = PublishedText();
    text.replace(QStringLiteral("2026/5/5,こどもの日\r\n"), QStringLiteral("2026/5/5,子供の日\r\n"));
    text.replace(QStringLiteral("2026/11/3,文化の日\r\n"), QString());
    text += QStringLiteral("2026/6/15,新しい祝日\r\n");
    const OfficialListRead list = ReadOfficialHolidayList(ShiftJis(text));
    ASSERT_TRUE(list.Ok());
    using D = HolidayDifference;
    const std::vector<HolidayDifference> expected{
        {D::NameDiffers, EncodeDate(2026, 5, 5), QStringLiteral("子供の日"), QStringLiteral("こどもの日")},
        {D::OnlyInList, EncodeDate(2026, 6, 15), QStringLiteral("新しい祝日"), QString()},
        {D::OnlyInProgram, EncodeDate(2026, 11, 3), QString(), QStringLiteral("文化の日")},
    };
    EXPECT_EQ(CompareWithCurrentLaw(list), expected);
}

TEST(OfficialHolidayList, TheListsUsualNamesAreNoDifference)
{
    struct Row { const char* list; const char* program; bool same; };
    const Row rows[] = {
        {"元日", "元日", true},
        {"休日", "振替休日", true},
        {"休日", "国民の休日", true},
        {"休日（祝日扱い）", "天皇の即位の日", true},
        {"休日（祝日扱い）", "即位礼正殿の儀", true},
        {"結婚の儀", "皇太子明仁親王の結婚の儀", true},
        {"大喪の礼", "昭和天皇の大喪の礼", true},
        {"体育の日（スポーツの日）", "体育の日", true},
        {"休日", "元日", false},
        {"休日（祝日扱い）", "振替休日", false},
        {"休日（祝日扱い）", "海の日", false},  // moved in 2020 and 2021, a regular holiday
        {"の日", "文化の日", false},             // only the one-off days go by the end of their name
        {"子供の日", "こどもの日", false},
        {"スポーツの日（体育の日）", "体育の日", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsSameHolidayName(QString::fromUtf8(r.list), QString::fromUtf8(r.program)), r.same) << r.list << " / " << r.program;
}

// A file that is no such list says which line is wrong and why.
TEST(OfficialHolidayList, BrokenFilesNameTheLine)
{
    using P = OfficialListProblem;
    const QByteArray header = OfficialListHeader.toUtf8() + "\r\n";
    struct Row { const char* label; QByteArray bytes; P problem; int line; };
    const Row rows[] = {
        {"empty", QByteArray(), P::NoHeader, 1},
        {"another CSV", "date,name\r\n2026/1/1,元日\r\n", P::NoHeader, 1},
        {"header only", header, P::NoHolidays, 2},
        {"no name", header + "2026/1/1,元日\r\n2026/1/12\r\n", P::NotDateAndName, 3},
        {"empty name", header + "2026/1/1,\r\n", P::NotDateAndName, 2},
        {"three fields", header + "2026/1/1,元日,x\r\n", P::NotDateAndName, 2},
        {"no date", header + "2026/1/1,元日\r\n\r\nお正月,元日\r\n", P::NotDateAndName, 4},
        {"two-digit year", header + "26/1/1,元日\r\n", P::NotDateAndName, 2},
        {"mixed separators", header + "2026/1-1,元日\r\n", P::NotDateAndName, 2},
        {"impossible date", header + "2026/1/1,元日\r\n2026/2/30,休日\r\n", P::ImpossibleDate, 3},
        {"month 13", header + "2026/13/1,元日\r\n", P::ImpossibleDate, 2},
        {"a day twice", header + "2026/1/1,元日\r\n2026/2/11,建国記念の日\r\n2026/1/1,元日\r\n", P::RepeatedDay, 4},
        {"bytes of neither", ShiftJis(OfficialListHeader) + "\r\n2026/1/1,\xA0\xFD\r\n", P::NotText, 2},
        {"NUL", header + QByteArray("2026/1/1,元\0日\r\n", 18), P::NotText, 2},
        // A UTF-8 line added to a Shift_JIS list reads as Shift_JIS too, garbled.
        {"UTF-8 line in a Shift_JIS list", ShiftJis(OfficialListHeader + QStringLiteral("\r\n2026/1/1,元日\r\n")) + "2026/1/12,成人の日\r\n",
         P::NotText, 3},
        {"lone CR lines", ShiftJis(OfficialListHeader) + "\r2026/1/1,\xA0\xFD\r", P::NotText, 2},
    };
    for (const Row& r : rows) {
        const OfficialListRead read = ReadOfficialHolidayList(r.bytes);
        EXPECT_EQ(read.problem, r.problem) << r.label;
        EXPECT_EQ(read.line, r.line) << r.label;
        EXPECT_TRUE(read.days.empty()) << r.label;
    }
}

// A list of 2030 with a holiday of its own and without 文化の日 decides
// that year; the rules decide 2029 and 2031.
TEST(HolidaySource, ListedYearsFromTheListOthersFromTheRules)
{
    std::vector<NamedHoliday> law;
    CurrentLawNamedHolidaysOfYear(2030, law);
    std::vector<ListedHoliday> days;
    for (const NamedHoliday& h : law) {
        const std::string name = h.name;
        if (name == "文化の日") continue;
        days.push_back({h.day, name == "振替休日" || name == "国民の休日" ? "休日" : name});
    }
    days.push_back({EncodeDate(2030, 6, 14), "新しい祝日"});
    std::sort(days.begin(), days.end(), [](const ListedHoliday& a, const ListedHoliday& b) { return a.day < b.day; });
    const HolidaySource source = HolidaySource::FromList(days, 2030, 2030);
    const HolidaySource rules;
    const HolidayTable& table = HolidayTable::CurrentLaw();

    EXPECT_TRUE(rules.IsBuiltIn());
    EXPECT_FALSE(source.IsBuiltIn());
    EXPECT_TRUE(source.Contains(EncodeDate(2030, 6, 14)));
    EXPECT_STREQ(source.NameOf(EncodeDate(2030, 6, 14)), "新しい祝日");
    EXPECT_FALSE(source.Contains(EncodeDate(2030, 11, 3)));
    EXPECT_EQ(source.NameOf(EncodeDate(2030, 11, 3)), nullptr);
    EXPECT_TRUE(source.Contains(EncodeDate(2029, 11, 3)));
    EXPECT_TRUE(source.Contains(EncodeDate(2031, 11, 3)));
    // The list's 休日 takes the rules' name.
    int derived = 0;
    for (const NamedHoliday& h : law) {
        const std::string name = h.name;
        if (name != "振替休日" && name != "国民の休日") continue;
        EXPECT_STREQ(source.NameOf(h.day), h.name);
        ++derived;
    }
    EXPECT_GT(derived, 0);

    // Every period that starts and ends around the list's edges, on every
    // set of weekdays, counts as the days one by one do.
    std::vector<DaySerial> edges;
    for (DaySerial edge : {EncodeDate(2030, 1, 1), EncodeDate(2030, 12, 31)})
        for (int d = -40; d <= 40; d += 3) edges.push_back(edge + d);
    edges.push_back(EncodeDate(2030, 6, 14));
    for (DaySerial after : edges)
        for (DaySerial upTo : edges)
            for (unsigned set = 0; set < 128; set += 9) {
                const auto weekdays = std::uint8_t(set << 1);
                int expected = 0;
                for (DaySerial d = after + 1; d <= upTo; ++d) expected += source.Contains(d) && (weekdays & WeekdayBit(DayOfWeek(d)));
                ASSERT_EQ(source.CountOnWeekdays(weekdays, after, upTo), expected) << after << ' ' << upTo << ' ' << set;
                ASSERT_EQ(rules.CountOnWeekdays(weekdays, after, upTo), table.CountOnWeekdays(weekdays, after, upTo));
            }
    for (DaySerial first : edges)
        for (DaySerial last : edges) {
            std::vector<DaySerial> expected;
            for (DaySerial d = first; d <= last; ++d)
                if (source.Contains(d)) expected.push_back(d);
            ASSERT_EQ(source.DaysBetween(first, last), expected) << first << ' ' << last;
        }
}

// The published list as a source counts as the rules do over its years.
TEST(HolidaySource, ThePublishedListCountsAsTheRules)
{
    const HolidaySource source = ReadOfficialHolidayList(PublishedBytes()).Source();
    ASSERT_FALSE(source.IsBuiltIn());
    EXPECT_EQ(source.FirstListedYear(), 1955);
    EXPECT_EQ(source.LastListedYear(), 2026);
    const HolidayTable& table = HolidayTable::CurrentLaw();
    for (DaySerial day = EncodeDate(1954, 1, 1); day <= EncodeDate(2027, 12, 31); ++day) {
        ASSERT_EQ(source.Contains(day), table.Contains(day)) << day;
        const char* name = source.NameOf(day);
        if (!table.Contains(day)) continue;
        ASSERT_NE(name, nullptr);
    }
    EXPECT_EQ(source.CountOnWeekdays(AllWeekdays, EncodeDate(1950, 1, 1), EncodeDate(2030, 1, 1)),
              table.CountOnWeekdays(AllWeekdays, EncodeDate(1950, 1, 1), EncodeDate(2030, 1, 1)));
}

}  // namespace

// What the reader gives as a name reads back the same from a list that
// writes it as it is, whatever it starts with or is made of.
TEST(OfficialHolidayList, EveryNameReadReadsBackAsWritten)
{
    const QString names[] = {QStringLiteral("\uFEFF元日"), QStringLiteral("\""), QStringLiteral("\"\"\""),
                             QStringLiteral("\"a\"b"), QStringLiteral("元日（\"新年\"）"), QStringLiteral("\uFEFF")};
    for (const QString& name : names) {
        for (const QString& written : {name, QLatin1Char('"') + name + QLatin1Char('"')}) {
            const OfficialListRead read =
                ReadOfficialHolidayList((OfficialListHeader + QStringLiteral("\n2027/1/1,") + written + QLatin1Char('\n')).toUtf8());
            if (!read.Ok()) continue;  // a name a list cannot hold is refused, never read as another
            ASSERT_EQ(read.days.size(), 1u);
            const QString readName = QString::fromStdString(read.days[0].name);
            const OfficialListRead again =
                ReadOfficialHolidayList((OfficialListHeader + QStringLiteral("\n2027/1/1,") + readName + QLatin1Char('\n')).toUtf8());
            ASSERT_TRUE(again.Ok()) << written.toStdString();
            EXPECT_EQ(again.days[0].name, read.days[0].name) << written.toStdString();
        }
    }
}
