#include "FileCommands.h"

#include "RecentFilesMenu.h"
#include "UnsavedChanges.h"
#include "dialogs/IcsImport.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/ReadStatus.h"
#include "files/SettingsFile.h"
#include "settings/SettingsDocument.h"
#include "settings/Wording.h"
#include "widgets/FileNames.h"
#include "widgets/Prompts.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const std::vector<FileFilter> SettingsFilters = {
    {QStringLiteral("khl ﾌｧｲﾙ(*.khl)"), QStringLiteral(".khl")},
    {QStringLiteral("khg ﾌｧｲﾙ(*.khg)"), QStringLiteral(".khg")},
    AllFilesFilter(QStringLiteral(".khl")),
};
const std::vector<FileFilter> DateListFilters = {
    {QStringLiteral("csv ﾌｧｲﾙ(*.csv)"), QStringLiteral(".csv")},
    {QStringLiteral("テキスト ﾌｧｲﾙ(*.txt)"), QStringLiteral(".txt")},
    AllFilesFilter(),
};

// A file that could not be taken, told in a box of `asker`: an error when it
// could not be read, else a warning.
void TellReadProblem(QWidget* asker, ReadStatus status, const QString& fileName, const QString& reason)
{
    if (status == ReadStatus::Unreadable)
        CurrentPrompts().Error(asker, Wording::CannotRead(fileName, reason));
    else
        CurrentPrompts().Warning(asker, ReadStatusWords(status), WarningCaption);
}

}  // namespace

FileCommands::FileCommands(SettingsDocument& document, const DateText& dateText, QWidget* window,
                           std::function<PeriodValues()> period, QMenu* recentMenu)
    : QObject(window), document_(document), dateText_(dateText), window_(window), period_(std::move(period)),
      recentFiles_(new RecentFilesMenu(recentMenu)),
      unsaved_(new UnsavedChanges(document, window, [this] { return Save(); }))
{
    connect(recentFiles_, &RecentFilesMenu::OpenRequested, this, [this](const QString& fileName) {
        // A file gone since is taken off the list; opening it still tells
        // the user so, as 開く does.
        if (!unsaved_->MayDiscard()) return;
        if (!QFileInfo::exists(fileName)) recentFiles_->Forget(fileName);
        LoadSettings(fileName);
    });
}

void FileCommands::Open()
{
    if (!unsaved_->MayDiscard()) return;
    RememberedFolder folder(FileKind::Settings);
    if (const auto name =
            AskFileName(window_, {FileDialogMode::Open, QStringLiteral("ファイルを開く"), SettingsFilters}, &folder))
        LoadSettings(*name);
}

void FileCommands::OpenAfterAsking(const QString& fileName)
{
    if (unsaved_->MayDiscard()) LoadSettings(fileName);
}

void FileCommands::LoadSettings(const QString& fileName) { Load(fileName, false); }

void FileCommands::LoadStartFile(const QString& fileName) { Load(fileName, true); }

void FileCommands::Load(const QString& fileName, bool atStart)
{
    const LoadOutcome outcome = LoadSettingsFile(fileName, dateText_);
    // Save then creates a missing file; not a name whose bytes were lost in
    // decoding, which Save would write as a file of another name.
    if (atStart && outcome.status == ReadStatus::Missing && !fileName.contains(QChar::ReplacementCharacter))
        document_.Name(fileName);
    if (outcome.status != ReadStatus::Read) {
        TellReadProblem(window_, outcome.status, fileName, outcome.error);
        return;
    }
    document_.Open(fileName, outcome.content.flags, outcome.content.dates);
    formatOf_ = fileName;
    format_ = outcome.format;
    RememberedFolder(FileKind::Settings).Remember(fileName);
    recentFiles_->Note(fileName);
    emit PeriodDateRead(DayOf(outcome.content.periodDate));
}

bool FileCommands::SaveAs()
{
    RememberedFolder folder(FileKind::Settings);
    const auto name =
        AskFileName(window_, {FileDialogMode::Save, QStringLiteral("名前を付けて保存"), SettingsFilters}, &folder);
    return name && WriteSettings(*name, FormatForName(*name));
}

// A file keeps its kind: text read by other tools or kept in version control
// stays text, records stay records. A file named but never read (a name given
// at start-up) takes the kind its name asks for, as in 名前を付けて保存.
bool FileCommands::Save()
{
    const QString& fileName = document_.FileName();
    if (fileName.isEmpty()) return SaveAs();
    return WriteSettings(fileName, fileName == formatOf_ ? format_ : FormatForName(fileName));
}

bool FileCommands::WriteSettings(const QString& fileName, SettingsFormat format)
{
    const PeriodValues period = period_();
    const SettingsFileContent content =
        SettingsFileContent::Of(document_.Settings(), PeriodDate(period.first, period.second));
    if (const auto failure = SaveSettingsFile(fileName, format, content)) {
        CurrentPrompts().Error(window_, Wording::CannotWrite(fileName, *failure));
        return false;
    }
    // The file just written is the document's file: 上書き保存 after
    // 名前を付けて保存 must not go back to the file left behind.
    document_.Saved(fileName);
    formatOf_ = fileName;
    format_ = format;
    RememberedFolder(FileKind::Settings).Remember(fileName);
    recentFiles_->Note(fileName);
    return true;
}

std::pair<int, int> FileCommands::PeriodYears() const
{
    const PeriodValues period = period_();
    const DaySerial first = DayOf(period.first), second = DayOf(period.second);
    return {DecodeDate(std::min(first, second)).year, DecodeDate(std::max(first, second)).year};
}

bool FileCommands::ConfirmReplacingDates(QWidget* asker)
{
    return document_.Settings().ExcludedCount == 0 ||
           CurrentPrompts().Question(asker, Wording::ImportReplaces, QStringLiteral("確認"));
}

void FileCommands::Import()
{
    if (!ConfirmReplacingDates(window_)) return;
    RememberedFolder folder(FileKind::DateList);
    if (const auto name = AskFileName(
            window_, {FileDialogMode::Open, QStringLiteral("ファイルのインポート"), DateListFilters}, &folder))
        ImportDateList(*name, window_);
}

void FileCommands::ImportDroppedDateList(const QString& fileName, QWidget* asker)
{
    if (!ConfirmReplacingDates(asker)) return;
    ImportDateList(fileName, asker);
}

void FileCommands::ImportDateList(const QString& fileName, QWidget* asker)
{
    const DateListFileRead file = ReadDateListFile(fileName, dateText_);
    if (file.status != ReadStatus::Read) {
        if (file.read) return CurrentPrompts().Warning(asker, DateListImportWords(file), WarningCaption);
        TellReadProblem(asker, file.status, fileName, file.error);
        return;
    }
    const std::vector<TDateTime> dates = SortedWithoutDuplicates(file.read->dates);
    document_.SetDates(dates);
    CurrentPrompts().Information(asker, DateListImportWords(file));
}

void FileCommands::Export()
{
    const ExclusionSettings& settings = document_.Settings();
    if (settings.ExcludedCount < 1) {
        CurrentPrompts().Warning(window_, Wording::NothingToExport, WarningCaption);
        return;
    }
    RememberedFolder folder(FileKind::DateList);
    const auto name = AskFileName(
        window_, {FileDialogMode::Save, QStringLiteral("ファイルのエクスポート"), DateListFilters}, &folder);
    if (!name) return;
    if (const auto failure = WriteWholeFile(*name, WriteDateList(settings.Dates()))) {
        CurrentPrompts().Error(window_, Wording::CannotWrite(*name, *failure));
        return;
    }
    CurrentPrompts().Information(window_, Wording::Done);
}

// The calendar import asks one more thing (the years of recurring events)
// and reads another format, after the same question as the date-list import.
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
