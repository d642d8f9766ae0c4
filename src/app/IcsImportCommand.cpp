#include "main.h"

#include "RememberedFolders.h"
#include "dialogs/IcsImport.h"
#include "dialogs/kSetF.h"
#include "widgets/Prompts.h"

// The calendar file import lives apart from the other file commands: it
// asks one more thing (the years of recurring events) and reads another format.

void TMainform::IcsImportClick() { ImportIcs(this); }

void TMainform::ImportIcs(QWidget* asker)
{
    if (!ConfirmReplacingDates(asker)) return;
    const auto choice = CurrentPrompts().OpenFile(
        asker, QStringLiteral("iCalendarファイルのインポート"),
        QStringLiteral("iCalendar ﾌｧｲﾙ(*.ics *.ical *.ifb)|*.ics;*.ical;*.ifb|すべてのﾌｧｲﾙ(*.*)|*.*"), StartFolder(FileKind::DateList));
    if (!choice || choice->name.isEmpty()) return;
    RememberFolder(FileKind::DateList, choice->name);
    const auto [firstYear, lastYear] = PeriodYears();
    const auto options = AskIcsImport(asker, firstYear, lastYear);
    if (!options) return;
    if (!ImportIcsIntoList(settings_, choice->name, *options, asker)) return;
    ShowSettings();
    listForm_->RefreshIfShown();
}
