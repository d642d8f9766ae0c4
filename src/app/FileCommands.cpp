// The main window's file commands: settings files, and the import and export
// of excluded dates. They use no other part of the window's code: what they
// change they tell by SettingsReplaced and SettingsFileUsed.
#include "main.h"

#include "UnsavedChanges.h"
#include "dialogs/kSetF.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/ReadStatus.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"
#include "widgets/DatePicker.h"
#include "widgets/FileNames.h"
#include "widgets/Prompts.h"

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

void TMainform::Open1Click()
{
    if (!unsaved_->MayDiscard()) return;
    RememberedFolder folder(FileKind::Settings);
    if (const auto name = AskFileName(this, {FileDialogMode::Open, QStringLiteral("ファイルを開く"), SettingsFilters}, &folder))
        LoadSettings(*name);
}

void TMainform::SaveAs1Click() { SaveFileAs(); }
void TMainform::Save1Click() { Save(); }

void TMainform::LoadSettings(const QString& fileName)
{
    const LoadOutcome outcome = LoadSettingsFile(fileName, dateText_);
    if (outcome.status == ReadStatus::Missing) {
        // Save then creates it; not a name whose bytes were lost in decoding,
        // which Save would write as a file of another name.
        if (!fileName.contains(QChar::ReplacementCharacter)) settings_.CurrentFileName = fileName;
        unsaved_->ShowState();
    }
    if (outcome.status != ReadStatus::Read) {
        TellReadProblem(this, outcome.status, fileName, outcome.error);
        return;
    }
    settings_.CurrentFileName = fileName;
    outcome.content.ApplyTo(settings_);
    unsaved_->MarkSaved();
    RememberedFolder(FileKind::Settings).Remember(fileName);
    emit SettingsFileUsed(fileName);
    DateTimePicker2->SetDay(DayOf(outcome.content.periodDate));
    emit SettingsReplaced();
}

bool TMainform::SaveFileAs()
{
    RememberedFolder folder(FileKind::Settings);
    const auto name = AskFileName(this, {FileDialogMode::Save, QStringLiteral("名前を付けて保存"), SettingsFilters}, &folder);
    return name && WriteSettings(*name, FormatForName(*name) == SettingsFormat::Text);
}

bool TMainform::Save()
{
    if (settings_.CurrentFileName.isEmpty()) return SaveFileAs();
    return WriteSettings(settings_.CurrentFileName, false);
}

bool TMainform::WriteSettings(const QString& fileName, bool asText)
{
    const SettingsFileContent content =
        SettingsFileContent::Of(settings_, PeriodDate(DateTimePicker1->Value(), DateTimePicker2->Value()));
    const auto failure =
        SaveSettingsFile(fileName, asText ? SettingsFormat::Text : SettingsFormat::Binary, content);
    if (failure) {
        CurrentPrompts().Error(this, Wording::CannotWrite(fileName, *failure));
        return false;
    }
    unsaved_->MarkSaved();
    RememberedFolder(FileKind::Settings).Remember(fileName);
    emit SettingsFileUsed(fileName);
    return true;
}

std::pair<int, int> TMainform::PeriodYears() const
{
    const DaySerial first = DateTimePicker1->Day(), second = DateTimePicker2->Day();
    return {DecodeDate(std::min(first, second)).year, DecodeDate(std::max(first, second)).year};
}

bool TMainform::ConfirmReplacingDates(QWidget* asker)
{
    return settings_.ExcludedCount == 0 || CurrentPrompts().Question(asker, Wording::ImportReplaces, QStringLiteral("確認"));
}

void TMainform::I1Click()
{
    if (!ConfirmReplacingDates(this)) return;
    RememberedFolder folder(FileKind::DateList);
    if (const auto name =
            AskFileName(this, {FileDialogMode::Open, QStringLiteral("ファイルのインポート"), DateListFilters}, &folder))
        ImportDateList(*name, this);
}

void TMainform::ImportDroppedDateList(const QString& fileName)
{
    if (!ConfirmReplacingDates(listForm_)) return;
    ImportDateList(fileName, listForm_);
}

void TMainform::ImportDateList(const QString& fileName, QWidget* asker)
{
    const DateListFileRead file = ReadDateListFile(fileName, dateText_);
    if (file.status != ReadStatus::Read) {
        if (file.read) return CurrentPrompts().Warning(asker, DateListImportWords(file), WarningCaption);
        TellReadProblem(asker, file.status, fileName, file.error);
        return;
    }
    settings_.SetDates(SortedWithoutDuplicates(file.read->dates));
    emit SettingsReplaced();
    CurrentPrompts().Information(asker, DateListImportWords(file));
}

void TMainform::E1Click()
{
    if (settings_.ExcludedCount < 1) {
        CurrentPrompts().Warning(this, Wording::NothingToExport, WarningCaption);
        return;
    }
    RememberedFolder folder(FileKind::DateList);
    const auto name =
        AskFileName(this, {FileDialogMode::Save, QStringLiteral("ファイルのエクスポート"), DateListFilters}, &folder);
    if (!name) return;
    if (const auto failure = WriteWholeFile(*name, WriteDateList(settings_.Dates()))) {
        CurrentPrompts().Error(this, Wording::CannotWrite(*name, *failure));
        return;
    }
    CurrentPrompts().Information(this, Wording::Done);
}
