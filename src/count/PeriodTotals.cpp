/*
 * Answers for a run of days with both ends included, either as totals per reason or as one entry
 * per day, by asking a DayCounter. The overloads that take settings build a counter and hand over
 * to those that take one, so a whole year or run is judged by a single counter. A year is twelve
 * month totals added up, and the classification joins each day's marks with the counter's list of
 * removed days.
 */
#include "PeriodTotals.h"

#include "DayCounter.h"
#include "DayMarks.h"

PeriodTotals& PeriodTotals::operator+=(const PeriodTotals& other)
{
    days += other.days;
    counted += other.counted;
    weekday += other.weekday;
    holiday += other.holiday;
    listed += other.listed;
    return *this;
}

namespace {

// The count's period is the days after its first date.
PeriodTotals TotalsOf(const DayCounter& counter, DaySerial first, DaySerial last)
{
    if (last < first) return {};
    // Totals leaves out its first argument, so the day before `first` is passed: a run of one day,
    // first = last = 100, asks for Totals(99, 100) and gets Days() = 1.
    const DayTotals t = counter.Totals(first - 1, last);
    return {t.Days(), t.Count(), t.WeekdayTotal(), t.holidays, t.listed};
}

}  // namespace

PeriodTotals TotalsOf(const ExclusionSettings& settings, DaySerial first, DaySerial last)
{
    return TotalsOf(DayCounter(settings), first, last);
}

YearTotals TotalsOfYear(const ExclusionSettings& settings, int year, int startMonth)
{
    // One counter answers all twelve months.
    return TotalsOfYear(DayCounter(settings), year, startMonth);
}

YearTotals TotalsOfYear(const DayCounter& counter, int year, int startMonth)
{
    YearTotals totals;
    totals.year = year;
    totals.startMonth = startMonth;
    for (int i = 0; i < 12; ++i) {
        // The months may cross into the next year: with startMonth 4, i = 8 is December of `year`
        // and i = 9 is January of year + 1.
        const int y = totals.YearOf(i), m = totals.MonthOf(i);
        const DaySerial first = EncodeDate(y, m, 1);
        // The month's last day is the day before the next month's first, which gives 29 February
        // in a leap year with no table of month lengths.
        const DaySerial last = (m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1)) - 1;
        totals.months[std::size_t(i)] = TotalsOf(counter, first, last);
        totals.total += totals.months[std::size_t(i)];
    }
    return totals;
}

std::vector<DayClass> ClassifyDays(const ExclusionSettings& settings, DaySerial first, DaySerial last)
{
    if (last < first) return {};
    return ClassifyDays(DayCounter(settings), first, last);
}

std::vector<DayClass> ClassifyDays(const DayCounter& counter, DaySerial first, DaySerial last)
{
    std::vector<DayClass> days;
    if (last < first) return days;
    days.reserve(std::size_t(last - first + 1));
    for (DaySerial day = first; day <= last; ++day) {
        const DayMarks marks = counter.MarksOf(day);
        days.push_back({day, DayVerdict::Counted, marks.weekdayExcluded, marks.listed, marks.holidayName});
    }
    // Every entry starts as Counted and only the removed days are overwritten. The index
    // removed.day - first holds because `days` has exactly one entry per day from `first` on.
    counter.ForEachRemoved(counter.Totals(first - 1, last), [&](const RemovedDay& removed) {
        DayVerdict& verdict = days[std::size_t(removed.day - first)].verdict;
        switch (removed.reason) {
        case RemovalReason::Weekday: verdict = DayVerdict::Weekday; break;
        case RemovalReason::Holiday: verdict = DayVerdict::Holiday; break;
        case RemovalReason::Listed: verdict = DayVerdict::Listed; break;
        }
    });
    return days;
}
