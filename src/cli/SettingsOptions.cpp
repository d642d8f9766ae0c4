/*
 * Collects the options that decide which days a count leaves out, then turns them into settings
 * for a given period. Take adds to the running state as options arrive, while calendar files are
 * just noted by path because their recurring events depend on the years asked for. Finish merges
 * dates, closures and calendars into one list under a size limit. ForPeriod wraps it and, when
 * that fails, tries to carry the calendar days beside the list instead.
 */
#include "SettingsOptions.h"

#include "InputFiles.h"

#include "files/IcsCalendar.h"
#include "settings/ClosedDaysPreset.h"

#include <algorithm>

bool SettingsOptions::Take(const QString& option, std::optional<QString>& inlineValue, ArgumentReader& args)
{
    if (option == QLatin1String("--weekdays")) {
        for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
            settings_.SettingFlags.SetWeekdayExcluded(ParseWeekday(item), true);
    } else if (option == QLatin1String("--dates")) {
        for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
            dates_.push_back(ParseIsoDate(WithoutSpaces(item)));
        // The option's name is kept for the message about too many dates.
        sources_ << option;
    } else if (option == QLatin1String("--dates-file")) {
        const QString path = args.TakeValue(option, inlineValue);
        if (IsIcsFileName(path)) {
            calendars_ << path;  // read once the years of the period are known
        } else {
            const std::vector<DaySerial> listed = DateListOrFail(path);
            dates_.insert(dates_.end(), listed.begin(), listed.end());
        }
        sources_ << option;
    } else if (option == QLatin1String("--settings")) {
        const SettingsFileContent file = LoadOrFail(args.TakeValue(option, inlineValue));
        // Flags are only ever switched on here, so a settings file adds to the weekdays given by
        // other options and cannot clear them.
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (file.flags.IsWeekdayExcluded(weekday)) settings_.SettingFlags.SetWeekdayExcluded(weekday, true);
        if (file.flags.AreHolidaysExcluded()) settings_.SettingFlags.SetHolidaysExcluded(true);
        // Among several settings files the current law wins in either order: once it is chosen, a
        // later file with the fixed table leaves it alone.
        if (file.flags.IsCurrentLawChosen())
            fileRules_ = HolidayRuleSet::CurrentLaw;
        else if (!fileRules_)
            fileRules_ = HolidayRuleSet::Fixed;
        for (TDateTime date : file.dates) dates_.push_back(DayOf(date));
        if (!file.dates.empty()) sources_ << option;
    } else if (option == QLatin1String("--holidays-file")) {
        // Takes effect at once and outside this object, unlike the options that wait for Finish.
        UseHolidayListOrFail(args.TakeValue(option, inlineValue));
    } else if (ClosureOptions::Names(option)) {
        if (const auto error = closures_.Take(option, args.TakeValue(option, inlineValue))) Fail(*error);
    } else if (option == QLatin1String("--closed")) {
        const QString value = args.TakeValue(option, inlineValue);
        const auto preset = ClosedDaysPresetFromKey(value);
        if (!preset) Fail(CliText::tr("not a set of closed days (administrative or banks): '%1'").arg(value));
        AddClosedDaysFlags(settings_.SettingFlags, *preset);
        // The flags apply to the whole count, but the preset's year-end span joins the closures,
        // whose dates are worked out for each period.
        closures_.AddPresetSpan(FindClosedDaysPreset(*preset)->yearEnd);
    } else if (option == QLatin1String("--time-zone")) {
        const QString value = args.TakeValue(option, inlineValue);
        if (!QTimeZone::isTimeZoneIdAvailable(value.toUtf8()))
            Fail(CliText::tr("not a time zone (an IANA name such as Asia/Tokyo): '%1'").arg(value));
        // Calendar files named earlier on the command line follow this zone too, since they are
        // not read until Finish.
        SetCalendarZone(QTimeZone(value.toUtf8()));
    } else if (option == QLatin1String("--timed-events") && !inlineValue) {
        timedEvents_ = true;
    } else if (option == QLatin1String("--holidays") && !inlineValue) {
        // With a value attached, as in --holidays=x, this branch is passed over and the last one
        // returns false.
        settings_.SettingFlags.SetHolidaysExcluded(true);
    } else if (inlineValue || !TakeRuleSetOption(option, rules_)) {
        return false;
    }
    return true;
}

ExclusionSettings SettingsOptions::Finish(DaySerial first, DaySerial last, bool withCalendars) const
{
    // Works on copies, so the same options can be finished again for another period.
    std::vector<DaySerial> dates = dates_;
    const std::vector<DaySerial> closed = closures_.DaysBetween(first, last);
    dates.insert(dates.end(), closed.begin(), closed.end());
    // Recurring events of calendar files count in the years of the span.
    if (first <= last && withCalendars) {
        for (const QString& path : calendars_) {
            // Whole years are read: a period from 10 to 20 March 2026 brings the file's days for
            // all of 2026, whereas closures are asked for the exact span.
            const std::vector<DaySerial> days = CalendarDatesOrFail(path, DecodeDate(first).year, DecodeDate(last).year, timedEvents_);
            dates.insert(dates.end(), days.begin(), days.end());
        }
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    QStringList sources = sources_ + closures_.Sources();
    sources.removeDuplicates();
    // Checked after duplicates are gone, so a date given by two options counts once towards the
    // limit.
    if (dates.size() > std::size_t(MaxExcludedDates))
        Fail(CliText::tr("%1 hold %2 dates; at most %3 are allowed")
                 .arg(sources.join(QStringLiteral(", ")), QString::number(dates.size()),
                      QString::number(MaxExcludedDates)));
    ExclusionSettings settings = settings_;
    for (DaySerial day : dates) settings.AppendDate(day);
    // A rule set given as an option beats that of the settings files, wherever it stood on the
    // command line.
    const HolidayRuleSet rules = rules_.value_or(fileRules_.value_or(HolidayRuleSet::CurrentLaw));
    settings.SettingFlags.SetUsesCurrentLaw(rules == HolidayRuleSet::CurrentLaw);
    return settings;
}

SettingsOptions::PeriodSettings SettingsOptions::ForPeriod(DaySerial first, DaySerial last) const
{
    // Without calendars, or with a reversed period that skips them, there is nothing to move out
    // of the list, so a failure goes straight to the caller.
    if (calendars_.isEmpty() || first > last) return {Finish(first, last), {}};
    // One read of each file over the whole period is enough where its days
    // fit in the list: those of the period are the ones read year by year.
    try {
        return {Finish(first, last), {}};
    } catch (const CommandError&) {
        // Tries again without the calendars to learn whether the rest fits by itself. If that
        // fails too, this stays empty and the first error is the one rethrown below.
        std::optional<ExclusionSettings> listed;
        try {
            listed = Finish(first, last, false);
        } catch (const CommandError&) {
        }
        if (listed) {
            // Given no closures, because their days are already in the listed settings. Hold must
            // succeed before the days are used; otherwise an unreadable or cut calendar would pass
            // as one with fewer days.
            RuleDays calendars(ClosureOptions(), calendars_, timedEvents_);
            const int firstYear = DecodeDate(first).year, lastYear = DecodeDate(last).year;
            if (calendars.Hold(firstYear, lastYear)) return {*listed, calendars.Days(firstYear, lastYear)};
        }
        // The listed dates, or a calendar that cannot be read so, fail as before.
        throw;
    }
}
