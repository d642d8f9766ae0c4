#include "OfficialHolidayList.h"

#include "calendar/CurrentLawHolidayRules.h"
#include "calendar/CurrentLawHolidays.h"
#include "calendar/HolidayNames.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString DerivedDay = QStringLiteral("休日");
const QString OneOffDay = QStringLiteral("休日（祝日扱い）");

bool IsUtf8(QByteArrayView bytes)
{
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = strict.decode(bytes);  // decoding happens on conversion
    return !strict.hasError();
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One field of a line: spaces around it, byte order marks before it and
// the double quotes around it, as spreadsheets write fields, taken off. All
// of them, however many: what is left then reads the same when written
// again as it is.
QString Field(QStringView text)
{
    for (;;) {
        text = text.trimmed();
        while (text.startsWith(QChar(0xFEFF))) text = text.sliced(1).trimmed();
        if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"'))) break;
        text = text.sliced(1, text.size() - 2);
    }
    return text.toString();
}

// The fields of a line; empty fields at its end (a spreadsheet's
// leftover columns) dropped.
QStringList Fields(const QString& line)
{
    QStringList fields;
    for (QStringView piece : QStringView(line).split(QLatin1Char(','))) fields << Field(piece);
    while (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
    return fields;
}

struct ParsedDate {
    bool shape = false;  // yyyy/M/d or yyyy-M-d
    std::optional<DaySerial> day;
};

ParsedDate ParseDate(const QString& text)
{
    const QChar separator = text.size() > 4 ? text[4] : QChar();
    if (separator != QLatin1Char('/') && separator != QLatin1Char('-')) return {};
    const QStringList parts = text.split(separator);
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].isEmpty() || parts[1].size() > 2 || parts[2].isEmpty() ||
        parts[2].size() > 2)
        return {};
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        for (QChar c : parts[i])
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
        numbers[i] = parts[i].toInt();
    }
    if (numbers[0] < 1 || !IsValidCivilDate(numbers[0], numbers[1], numbers[2])) return {true, std::nullopt};
    return {true, EncodeDate(numbers[0], numbers[1], numbers[2])};
}

OfficialListRead Refused(OfficialListProblem problem, int line)
{
    OfficialListRead read;
    read.problem = problem;
    read.line = line;
    return read;
}

// Names the law gives only to days made holidays by laws of their own: every
// row of the name holds for a single year (海の日, moved for one year, has
// rows of many years too).
bool IsOneOffName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    bool found = false;
    for (const LawHolidayRule& row : CurrentLawHolidayRules) {
        if (utf8 != row.name) continue;
        if (row.rule.firstYear != row.rule.lastYear) return false;
        found = true;
    }
    return found;
}

}  // namespace

HolidaySource OfficialListRead::Source() const
{
    if (!Ok()) return HolidaySource();
    return HolidaySource::FromList(days, firstYear, lastYear);
}

OfficialListRead ReadOfficialHolidayList(QByteArrayView bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom) bytes = bytes.sliced(3);
    const bool utf8 = bom || IsUtf8(bytes);
    // Shift_JIS never uses the bytes of CR or LF inside a character, so lines
    // part the same in both encodings.
    struct Row {
        DaySerial day;
        QString name;
        int line;
    };
    std::vector<Row> rows;
    int lineNumber = 0;
    bool headerSeen = false;
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                                  : QStringDecoder("windows-31j", QStringDecoder::Flag::Stateless);
    for (qsizetype start = 0; start < bytes.size() || lineNumber == 0;) {
        // Lines end in CR LF, LF or a lone CR (old Mac spreadsheets).
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        const QByteArrayView raw = bytes.sliced(start, end - start);
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        ++lineNumber;

        if (!decoder.isValid()) return Refused(OfficialListProblem::NotText, lineNumber);
        decoder.resetState();
        const QString line = decoder.decode(raw);
        if (decoder.hasError() || line.contains(QChar(0))) return Refused(OfficialListProblem::NotText, lineNumber);
        // A Shift_JIS list with a line a UTF-8 program added: its bytes may
        // still read as Shift_JIS, with garbled names. Real Shift_JIS text
        // almost never makes valid UTF-8 (its lead bytes are UTF-8's
        // continuation bytes).
        if (!utf8 && !IsAscii(raw) && IsUtf8(raw)) return Refused(OfficialListProblem::NotText, lineNumber);

        if (!headerSeen) {
            if (Fields(line).join(QLatin1Char(',')) != OfficialListHeader) return Refused(OfficialListProblem::NoHeader, lineNumber);
            headerSeen = true;
            continue;
        }
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = Fields(line);
        if (fields.size() != 2 || fields[1].isEmpty()) return Refused(OfficialListProblem::NotDateAndName, lineNumber);
        const ParsedDate date = ParseDate(fields[0]);
        if (!date.shape) return Refused(OfficialListProblem::NotDateAndName, lineNumber);
        if (!date.day) return Refused(OfficialListProblem::ImpossibleDate, lineNumber);
        rows.push_back({*date.day, fields[1], lineNumber});
    }
    if (rows.empty()) return Refused(OfficialListProblem::NoHolidays, 2);  // where the first should be

    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.day < b.day; });
    int repeated = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].day == rows[i - 1].day) {
            const int later = std::max(rows[i].line, rows[i - 1].line);
            repeated = repeated == 0 ? later : std::min(repeated, later);
        }
    if (repeated) return Refused(OfficialListProblem::RepeatedDay, repeated);

    OfficialListRead read;
    read.days.reserve(rows.size());
    for (const Row& row : rows) read.days.push_back({row.day, row.name.toStdString()});
    read.firstYear = DecodeDate(read.days.front().day).year;
    read.lastYear = DecodeDate(read.days.back().day).year;
    return read;
}

bool IsSameHolidayName(const QString& listName, const QString& programName)
{
    if (listName == programName) return true;
    if (listName == DerivedDay) return programName == QStringLiteral("振替休日") || programName == QStringLiteral("国民の休日");
    const bool oneOff = IsOneOffName(programName);
    if (listName == OneOffDay) return oneOff;
    // 体育の日（スポーツの日）: the name with a note.
    const qsizetype note = listName.indexOf(QStringLiteral("（"));
    if (note > 0 && listName.endsWith(QStringLiteral("）")) && listName.left(note) == programName) return true;
    // 結婚の儀 for 皇太子明仁親王の結婚の儀.
    return oneOff && !listName.isEmpty() && programName.endsWith(listName);
}

std::vector<HolidayDifference> CompareWithCurrentLaw(const OfficialListRead& list)
{
    std::map<DaySerial, QString> program;
    for (int year = list.firstYear; year <= list.lastYear; ++year) {
        std::vector<NamedHoliday> holidays;
        CurrentLawNamedHolidaysOfYear(year, holidays);
        for (const NamedHoliday& h : holidays) program.emplace(h.day, QString::fromUtf8(h.name));
    }
    std::vector<HolidayDifference> differences;
    auto ours = program.begin();
    for (const ListedHoliday& listed : list.days) {
        for (; ours != program.end() && ours->first < listed.day; ++ours)
            differences.push_back({HolidayDifference::OnlyInProgram, ours->first, QString(), ours->second});
        const QString name = QString::fromStdString(listed.name);
        if (ours != program.end() && ours->first == listed.day) {
            if (!IsSameHolidayName(name, ours->second))
                differences.push_back({HolidayDifference::NameDiffers, listed.day, name, ours->second});
            ++ours;
        } else {
            differences.push_back({HolidayDifference::OnlyInList, listed.day, name, QString()});
        }
    }
    for (; ours != program.end(); ++ours)
        differences.push_back({HolidayDifference::OnlyInProgram, ours->first, QString(), ours->second});
    return differences;
}
