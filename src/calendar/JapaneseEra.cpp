#include "JapaneseEra.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/normalizer2.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

const icu::Locale& JapaneseLocale()
{
    static const icu::Locale locale("ja_JP@calendar=japanese");
    return locale;
}

// ICU calendars are not for sharing between threads: one per thread, on
// UTC so that a day is a day whatever the machine's time zone.
icu::Calendar& Calendar()
{
    thread_local const std::unique_ptr<icu::Calendar> calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> c(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), JapaneseLocale(), status));
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    return *calendar;
}

// ICU's era number and era year of a day.
std::pair<int, int> IcuEraOf(DaySerial day)
{
    icu::Calendar& calendar = Calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(double(day - date_detail::UnixEpochSerial) * MillisecondsPerDay, status);
    const int era = calendar.get(UCAL_ERA, status);
    const int year = calendar.get(UCAL_YEAR, status);
    return {era, year};
}

// The eras from the one in force on FirstEraDay on: their names (令和) and
// their letters (R), as ICU's Japanese date symbols give them.
struct Eras {
    int first = 0;  // ICU's number of the first of them
    std::vector<std::string> names;    // [ICU era number]
    std::vector<std::string> letters;  // [ICU era number], upper case

    Eras()
    {
        UErrorCode status = U_ZERO_ERROR;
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
            letters.push_back(letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? letter : std::string());
        }
        first = IcuEraOf(FirstEraDay).first;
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString normal = nfkc->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    normal.toUTF8String(out);
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Take(std::string_view word)
    {
        if (!text_.substr(at_).starts_with(word)) return false;
        at_ += word.size();
        return true;
    }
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

// ICU's era number of the era named or lettered at the start of the text.
std::optional<int> TakeEra(Reader& reader)
{
    const Eras& eras = TheEras();
    for (int era = int(eras.names.size()) - 1; era >= eras.first; --era) {
        if (!eras.names[std::size_t(era)].empty() && reader.Take(eras.names[std::size_t(era)])) return era;
    }
    const char c = reader.Peek();
    const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    for (int era = int(eras.names.size()) - 1; era >= eras.first; --era) {
        if (!eras.letters[std::size_t(era)].empty() && eras.letters[std::size_t(era)][0] == upper) {
            reader.Take(std::string_view(&c, 1));
            return era;
        }
    }
    return std::nullopt;
}

// The Western year in which year `year` of ICU's era `era` falls.
int WesternYear(int era, int year)
{
    icu::Calendar& calendar = Calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(UCAL_ERA, era);
    calendar.set(UCAL_YEAR, year);
    const int western = calendar.get(UCAL_EXTENDED_YEAR, status);
    return U_SUCCESS(status) ? western : 0;
}

}  // namespace

std::optional<EraYear> EraOf(DaySerial day)
{
    if (day < FirstEraDay) return std::nullopt;
    const auto [era, year] = IcuEraOf(day);
    const Eras& eras = TheEras();
    if (era < 0 || std::size_t(era) >= eras.names.size()) return std::nullopt;
    return EraYear{eras.names[std::size_t(era)], year};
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
    const auto era = EraOf(EncodeDate(year, 12, 31));
    if (!era) return std::nullopt;
    return EraYearText(*era) + "度";
}

std::variant<DaySerial, EraTextProblem> ReadEraDate(std::string_view text)
{
    const std::string normal = Normalized(text);
    Reader reader(normal);
    reader.SkipSpaces();
    const auto era = TakeEra(reader);
    if (!era) return EraTextProblem::NotEraText;
    reader.SkipSpaces();
    std::optional<int> year = reader.Take("元") ? std::optional<int>(1) : reader.Number(3);
    if (!year) return EraTextProblem::NotEraText;

    std::optional<int> month, day;
    if (reader.Take("年")) {
        month = reader.Number(2);
        if (!month || !reader.Take("月")) return EraTextProblem::NotEraText;
        day = reader.Number(2);
        if (!day) return EraTextProblem::NotEraText;
        reader.Take("日");
    } else {
        const char separator = reader.Peek();
        if (separator != '/' && separator != '.' && separator != '-') return EraTextProblem::NotEraText;
        reader.Take(std::string_view(&separator, 1));
        month = reader.Number(2);
        if (!month || !reader.Take(std::string_view(&separator, 1))) return EraTextProblem::NotEraText;
        day = reader.Number(2);
        if (!day) return EraTextProblem::NotEraText;
    }
    reader.SkipSpaces();
    if (!reader.AtEnd()) return EraTextProblem::NotEraText;

    if (*year < 1) return EraTextProblem::OutsideEra;
    const int western = WesternYear(*era, *year);
    if (western < 1 || western > 9999 || !IsValidCivilDate(western, *month, *day)) return EraTextProblem::ImpossibleDate;
    const DaySerial found = EncodeDate(western, *month, *day);
    const auto inForce = EraOf(found);
    if (!inForce || *inForce != EraYear{TheEras().names[std::size_t(*era)], *year}) return EraTextProblem::OutsideEra;
    return found;
}
