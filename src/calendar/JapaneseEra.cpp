/*
 * Converts between days and Japanese era dates, with ICU as the source of the eras. The first use
 * builds a table of eras by probing ICU's calendar; later conversions only search that table and
 * add a year offset. Formatting goes from a day through EraOf to text. Reading normalizes the
 * text, takes it apart with Reader, turns the era year into a Western one and checks that the
 * resulting day really lies in the named era.
 */
#include "JapaneseEra.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/normalizer2.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

const icu::Locale& JapaneseLocale()
{
    static const icu::Locale locale("ja_JP@calendar=japanese");
    return locale;
}

// ICU's era number and era year of a day, or {-1, 0} when ICU has no
// Japanese calendar. On UTC, so that a day is a day whatever the time zone.
std::pair<int, int> IcuEraOf(icu::Calendar* calendar, DaySerial day)
{
    if (!calendar) return {-1, 0};
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(double(day - date_detail::UnixEpochSerial) * MillisecondsPerDay, status);
    const int era = calendar->get(UCAL_ERA, status);
    const int year = calendar->get(UCAL_YEAR, status);
    // ICU calls do nothing once status holds a failure, so one check at the end covers all three.
    return U_SUCCESS(status) ? std::pair{era, year} : std::pair{-1, 0};
}

// The eras from the one in force on FirstEraDay on, worked out once from
// ICU: where each begins, how its years count, its name (令和) and its
// letter (R). An era's year turns with the Western one on 1 January, so a
// day's era year is its Western year plus the era's offset.
struct Era {
    int icuNumber;
    DaySerial start;   // FirstEraDay for the first
    // 2019-05-01 is year 1 of its era, giving 1 - 2019 = -2018, so 2026 is year 2026 - 2018 = 8.
    int yearOffset;    // era year - Western year
    std::string name;
    char letter;       // upper case, or 0
};

struct Eras {
    std::vector<Era> eras;  // in order of their start

    Eras()
    {
        UErrorCode status = U_ZERO_ERROR;
        // The calendar takes ownership of the time zone it is given, hence the clone of ICU's
        // shared GMT object.
        const std::unique_ptr<icu::Calendar> calendar(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), JapaneseLocale(), status));
        // Leaves `eras` empty, so that EraOf finds no era for any day and ReadEraDate recognizes
        // none.
        if (U_FAILURE(status)) return;
        std::vector<std::string> names, letters;
        const icu::SimpleDateFormat format(icu::UnicodeString(u"G"), JapaneseLocale(), status);
        const icu::DateFormatSymbols* symbols = format.getDateFormatSymbols();
        int32_t count = 0, narrowCount = 0;
        const icu::UnicodeString* wide = symbols ? symbols->getEras(count) : nullptr;
        const icu::UnicodeString* narrow = symbols ? symbols->getNarrowEras(narrowCount) : nullptr;
        for (int32_t i = 0; i < count; ++i) {
            std::string name, letter;
            wide[i].toUTF8String(name);
            if (i < narrowCount) narrow[i].toUTF8String(letter);
            names.push_back(std::move(name));
            letters.push_back(std::move(letter));
        }
        // Each era's first day by halving: ICU's era number only grows with the days.
        const int last = IcuEraOf(calendar.get(), MaxDaySerial).first;
        // A failed lookup yields -1, which ends the loop before it starts; `era < count` keeps the
        // index within the names.
        for (int era = IcuEraOf(calendar.get(), FirstEraDay).first; era >= 0 && era <= last && era < count; ++era) {
            // Finds the earliest day whose era number is at least `era`. `high` always satisfies
            // that, since `era <= last`, and every day before `low` fails it; `middle` stays below
            // `high`, so the range shrinks each time.
            DaySerial low = FirstEraDay, high = MaxDaySerial;
            while (low < high) {
                const DaySerial middle = low + (high - low) / 2;
                if (IcuEraOf(calendar.get(), middle).first >= era)
                    high = middle;
                else
                    low = middle + 1;
            }
            const auto [number, year] = IcuEraOf(calendar.get(), low);
            // The search then lands on the start of a later era, which gets its own turn in the
            // loop.
            if (number != era) continue;  // an era ICU skips
            const std::string& letter = letters[std::size_t(era)];
            // Anything but a single capital letter is stored as 0, and that era can then be read
            // only by its name.
            const char upper = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? letter[0] : 0;
            eras.push_back({era, low, year - DecodeDate(low).year, names[std::size_t(era)], upper});
        }
    }

    // The era in force on `day`, or null before FirstEraDay.
    const Era* Of(DaySerial day) const
    {
        // upper_bound finds the first era starting after `day`, so the one before it is in force,
        // including on its own first day.
        const auto after = std::upper_bound(eras.begin(), eras.end(), day, [](DaySerial d, const Era& e) { return d < e.start; });
        return after == eras.begin() ? nullptr : &*(after - 1);
    }
};

const Eras& TheEras()
{
    static const Eras eras;
    return eras;
}

std::string Number(int n) { return std::to_string(n); }

// Full-width digits, letters and signs and the one-character era names
// (㍻, ㋿) read as their plain forms.
std::string Normalized(std::string_view text)
{
    // NFKC also turns the full-width space into a plain one, the only kind besides tab that
    // SkipSpaces passes over.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    // Without the normalizer the text is used as typed, so plain forms can still be read.
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString normal = nfkc->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    normal.toUTF8String(out);
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Moves on only when the whole word matches, so a failed attempt leaves the position for the
    // next alternative.
    bool Take(std::string_view word)
    {
        if (!text_.substr(at_).starts_with(word)) return false;
        at_ += word.size();
        return true;
    }
    // Stops after `most` digits and leaves further ones unread; the caller then fails on them, as
    // it expects a sign or the end there.
    std::optional<int> Number(std::size_t most)
    {
        int value = 0;
        std::size_t digits = 0;
        while (at_ < text_.size() && digits < most && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    void SkipSpaces()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }
    bool AtEnd() const { return at_ == text_.size(); }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The era named or lettered at the start of the text.
const Era* TakeEra(Reader& reader)
{
    const std::vector<Era>& eras = TheEras().eras;
    // Names are tried before letters, and the newest era first in both loops.
    for (auto era = eras.rbegin(); era != eras.rend(); ++era)
        if (!era->name.empty() && reader.Take(era->name)) return &*era;
    const char c = reader.Peek();
    // Only the comparison uses the upper-case form; Take below must match the character as typed.
    const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
        if (era->letter && era->letter == upper) {
            reader.Take(std::string_view(&c, 1));
            return &*era;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<EraYear> EraOf(DaySerial day)
{
    // The date test spares earlier days the building of the table.
    const Era* era = day >= FirstEraDay ? TheEras().Of(day) : nullptr;
    if (!era) return std::nullopt;
    return EraYear{era->name, DecodeDate(day).year + era->yearOffset};
}

std::string EraYearText(const EraYear& year)
{
    return year.era + (year.year == 1 ? std::string("元") : Number(year.year)) + "年";
}

std::optional<std::string> EraDateText(DaySerial day)
{
    const auto era = EraOf(day);
    if (!era) return std::nullopt;
    const CivilDate date = DecodeDate(day);
    return EraYearText(*era) + Number(date.month) + "月" + Number(date.day) + "日";
}

std::optional<std::string> FiscalYearEraText(int year)
{
    if (year < 1873 || year > 9999) return std::nullopt;
    // 31 December 2019 falls in 令和 1, so the fiscal year 2019 becomes 令和元年度; a change of era in
    // the following January to March has no effect.
    const auto era = EraOf(EncodeDate(year, 12, 31));
    if (!era) return std::nullopt;
    return EraYearText(*era) + "度";
}

std::variant<DaySerial, EraTextProblem> ReadEraDate(std::string_view text)
{
    const std::string normal = Normalized(text);
    Reader reader(normal);
    reader.SkipSpaces();
    if (text.size() > 256) return EraTextProblem::NotEraText;
    const Era* era = TakeEra(reader);
    if (!era) return EraTextProblem::NotEraText;
    reader.SkipSpaces();
    // 元 stands for year 1. Spaces are accepted before the era, after it and at the end, but not
    // within the date.
    std::optional<int> year = reader.Take("元") ? std::optional<int>(1) : reader.Number(3);
    if (!year) return EraTextProblem::NotEraText;

    std::optional<int> month, day;
    if (reader.Take("年")) {
        month = reader.Number(2);
        if (!month || !reader.Take("月")) return EraTextProblem::NotEraText;
        day = reader.Number(2);
        if (!day) return EraTextProblem::NotEraText;
        // The closing 日 may be left out; 年 and 月 may not.
        reader.Take("日");
    } else {
        const char separator = reader.Peek();
        if (separator != '/' && separator != '.' && separator != '-') return EraTextProblem::NotEraText;
        reader.Take(std::string_view(&separator, 1));
        month = reader.Number(2);
        // The second separator must equal the first, so R8/12-15 is refused.
        if (!month || !reader.Take(std::string_view(&separator, 1))) return EraTextProblem::NotEraText;
        day = reader.Number(2);
        if (!day) return EraTextProblem::NotEraText;
    }
    reader.SkipSpaces();
    if (!reader.AtEnd()) return EraTextProblem::NotEraText;

    // Without this test year 0 of 明治 would become 1867 and be reported as BeforeEraDates.
    if (*year < 1) return EraTextProblem::OutsideEra;
    // Undoes the offset: R8 gives 8 + 2018 = 2026.
    const int western = *year - era->yearOffset;
    if (western < 1 || western > 9999) return EraTextProblem::OutsideEra;
    // Checked before encoding, so that EncodeDate gets only real dates.
    if (!IsValidCivilDate(western, *month, *day)) return EraTextProblem::ImpossibleDate;
    const DaySerial found = EncodeDate(western, *month, *day);
    // Only the first era in the table also has years before FirstEraDay: 明治5年 becomes 1872 and
    // gets its own answer.
    if (found < FirstEraDay && era->start == FirstEraDay) return EraTextProblem::BeforeEraDates;
    // The year alone does not settle the era: H31/5/1 becomes 2019-05-01, a real day that already
    // belongs to 令和.
    if (found < FirstEraDay || TheEras().Of(found) != era) return EraTextProblem::OutsideEra;
    return found;
}
