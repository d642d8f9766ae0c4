#pragma once

#include "DateValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Dates in the Japanese eras (和暦), from ICU's Japanese calendar: the eras
// and their names are ICU's, so a new era comes with an ICU update. Japan
// counts by the Gregorian calendar from 1873-01-01 (明治6年); earlier days
// have no era date here and stay in the Western calendar. Texts are UTF-8.

inline constexpr DaySerial FirstEraDay = EncodeDate(1873, 1, 1);

struct EraYear {
    std::string era;  // 令和, 平成, 昭和, 大正, 明治
    int year = 0;     // 1 = 元年
    friend bool operator==(const EraYear&, const EraYear&) = default;
};

// The era and year of `day`, or nothing before FirstEraDay.
std::optional<EraYear> EraOf(DaySerial day);

// 令和8年12月15日, 令和元年5月1日; nothing before FirstEraDay.
std::optional<std::string> EraDateText(DaySerial day);
// 令和8年, 令和元年.
std::string EraYearText(const EraYear& year);
// The fiscal year that begins on 1 April of `year`, as 令和9年度: named by
// the era that year ends in, so that April 2019 begins 令和元年度. Nothing
// for years before 1873.
std::optional<std::string> FiscalYearEraText(int year);

// Why typed text is no day in an era.
enum class EraTextProblem {
    NotEraText,     // no era, or not in the shape of an era date
    ImpossibleDate, // no such day in that year (2月30日, 13月)
    OutsideEra,     // the era had ended or not begun on that day (H31/5/1, S64/1/8)
    BeforeEraDates, // a day before FirstEraDay, which has no era date here (明治5年12月31日)
};

// Reads 令和8年12月15日, 令和元年5月1日, R8/12/15, R8.12.15, r8-12-15 (the
// letters M, T, S, H, R in either case), full-width characters too.
std::variant<DaySerial, EraTextProblem> ReadEraDate(std::string_view text);
