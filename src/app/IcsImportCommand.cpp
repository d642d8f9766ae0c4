// The calendar file import lives apart from the other file commands: it
// asks one more thing (the years of recurring events) and reads another
// format. It uses the file commands' question before the list is replaced.
#include "FileCommands.h"

#include "dialogs/IcsImport.h"
#include "widgets/FileNames.h"

void FileCommands::ImportIcs(QWidget* asker)
{
    if (!ConfirmReplacingDates(asker)) return;
    RememberedFolder folder(FileKind::DateList);
    const auto name = AskFileName(asker,
                                  {FileDialogMode::Open, QStringLiteral("iCalendarファイルのインポート"),
                                   {{QStringLiteral("iCalendar ﾌｧｲﾙ(*.ics *.ical *.ifb)")}, AllFilesFilter()}},
                                  &folder);
    if (name) ImportCalendarFile(*name, asker);
}

void FileCommands::ImportDroppedIcs(const QString& fileName, QWidget* asker)
{
    if (!ConfirmReplacingDates(asker)) return;
    ImportCalendarFile(fileName, asker);
}

void FileCommands::ImportCalendarFile(const QString& fileName, QWidget* asker)
{
    const auto [firstYear, lastYear] = PeriodYears();
    const auto options = AskIcsImport(asker, firstYear, lastYear);
    if (!options) return;
    ImportIcsIntoList(document_, fileName, *options, asker);
}
