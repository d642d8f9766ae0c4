// The calendar file import lives apart from the other file commands: it
// asks one more thing (the years of recurring events) and reads another
// format. It uses the file commands' question before the list is replaced.
#include "main.h"

#include "dialogs/IcsImport.h"
#include "dialogs/kSetF.h"
#include "widgets/FileNames.h"

void TMainform::IcsImportClick() { ImportIcs(this); }

void TMainform::ImportIcs(QWidget* asker)
{
    if (!ConfirmReplacingDates(asker)) return;
    RememberedFolder folder(FileKind::DateList);
    const auto name = AskFileName(asker,
                                  {FileDialogMode::Open, QStringLiteral("iCalendarファイルのインポート"),
                                   {{QStringLiteral("iCalendar ﾌｧｲﾙ(*.ics *.ical *.ifb)")}, AllFilesFilter()}},
                                  &folder);
    if (name) ImportCalendarFile(*name, asker);
}

void TMainform::ImportDroppedIcs(const QString& fileName)
{
    if (!ConfirmReplacingDates(listForm_)) return;
    ImportCalendarFile(fileName, listForm_);
}

void TMainform::ImportCalendarFile(const QString& fileName, QWidget* asker)
{
    const auto [firstYear, lastYear] = PeriodYears();
    const auto options = AskIcsImport(asker, firstYear, lastYear);
    if (!options) return;
    if (ImportIcsIntoList(settings_, fileName, *options, asker)) emit SettingsReplaced();
}
