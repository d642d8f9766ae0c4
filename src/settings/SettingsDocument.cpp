/*
 * Wraps the free list functions and the settings in calls that change the data first and then emit
 * Changed. Edits leave the snapshot alone, while opening and saving renew it, and IsModified
 * compares the two.
 */
#include "SettingsDocument.h"

SettingsDocument::SettingsDocument(QObject* parent) : QObject(parent)
{
    settings_.ResetToNew();
    saved_ = SettingsSnapshot(settings_);
}

void SettingsDocument::Tell(Parts parts)
{
    // SavedState goes with each of these changes, since an edit can create a difference from the
    // snapshot or undo one.
    emit Changed(parts | Part::SavedState);
}

void SettingsDocument::SetFlags(const TSettingFlags& flags)
{
    settings_.SettingFlags = flags;
    Tell(Part::Flags);
}

void SettingsDocument::SetDates(std::span<const TDateTime> dates)
{
    settings_.SetDates(dates);
    Tell(Part::Dates);
}

StoreOutcome SettingsDocument::InsertDate(TDateTime date)
{
    // The leading :: picks the free function; without it the member would call itself.
    const StoreOutcome outcome = ::InsertDate(settings_, date);
    if (outcome.result == StoreResult::Stored) Tell(Part::Dates);
    return outcome;
}

StoreOutcome SettingsDocument::ReplaceDate(int position, TDateTime date)
{
    const StoreOutcome outcome = ::ReplaceDate(settings_, position, date);
    if (outcome.result == StoreResult::Stored) Tell(Part::Dates);
    return outcome;
}

void SettingsDocument::RemoveDateAt(int position)
{
    ::RemoveDateAt(settings_, position);
    Tell(Part::Dates);
}

int SettingsDocument::RemovePastDates(DaySerial today)
{
    const int removed = ::RemovePastDates(settings_, today);
    Tell(Part::Dates);
    return removed;
}

ClosureOutcome SettingsDocument::AddClosureDays(const std::vector<DaySerial>& days)
{
    const ClosureOutcome outcome = ::AddClosureDays(settings_, days);
    if (outcome.fits) Tell(Part::Dates);
    return outcome;
}

void SettingsDocument::Clear()
{
    settings_.ResetToNew();
    Tell(Parts(Part::Flags) | Part::Dates | Part::Cleared);
}

void SettingsDocument::Open(const QString& fileName, const TSettingFlags& flags, std::span<const TDateTime> dates)
{
    settings_.SettingFlags = flags;
    settings_.SetDates(dates);
    settings_.CurrentFileName = fileName;
    // Taken once flags and dates are in place and before Tell, so that a view asking IsModified
    // during the signal gets false.
    saved_ = SettingsSnapshot(settings_);
    Tell(Parts(Part::Flags) | Part::Dates | Part::File);
}

void SettingsDocument::Name(const QString& fileName)
{
    // The snapshot stays, so unsaved edits still count as unsaved under the new name.
    settings_.CurrentFileName = fileName;
    Tell(Part::File);
}

void SettingsDocument::Saved(const QString& fileName)
{
    settings_.CurrentFileName = fileName;
    saved_ = SettingsSnapshot(settings_);
    Tell(Part::File);
}

// Skips Tell because the holiday data is no part of the settings and cannot alter the saved state.
void SettingsDocument::HolidayDataReplaced() { emit Changed(Part::HolidayData); }
