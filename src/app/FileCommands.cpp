// The main window's file commands: settings files, and the import and export
// of excluded dates.
#include "main.h"

#include "widgets/DatePicker.h"
#include "widgets/Prompts.h"
#include "dialogs/kSetF.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"
#include "DataFolder.h"
#include "RememberedFolders.h"
#include "UnsavedChanges.h"

#include <QApplication>

namespace {

const QString SettingsFilter = QStringLiteral("khl ﾌｧｲﾙ(*.khl)|*.khl|khg ﾌｧｲﾙ(*.khg)|*.khg|すべてのﾌｧｲﾙ(*.*)|*.*");
const QString DateListFilter = QStringLiteral("csv ﾌｧｲﾙ(*.csv)|*.csv|テキスト ﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*");

}  // namespace

QString TMainform::ProgramFolder() const { return DataFolder(); }

void TMainform::Open1Click() { OpenFile(); }
void TMainform::SaveAs1Click() { SaveFileAs(); }
void TMainform::Save1Click() { Save(); }

void TMainform::OpenFile()
{
    if (!unsaved_->MayDiscard()) return;
    const auto choice =
        CurrentPrompts().OpenFile(this, QStringLiteral("ファイルを開く"), SettingsFilter, StartFolder(FileKind::Settings));
    if (!choice || choice->name.isEmpty()) return;
    RememberFolder(FileKind::Settings, choice->name);
    LoadSettings(choice->name);
}

// Reads the whole file before anything changes: a file that cannot be read
// or is not ours leaves the settings, the summary and the Save target as
// they were.
void TMainform::LoadSettings(const QString& fileName)
{
    const LoadOutcome outcome = LoadSettingsFile(fileName, dateText_);
    switch (outcome.status) {
    case LoadStatus::Missing:
        // Save then creates it; not a name whose bytes were lost in decoding,
        // which Save would write as a file of another name.
        if (!fileName.contains(QChar::ReplacementCharacter)) settings_.CurrentFileName = fileName;
        unsaved_->ShowState();
        CurrentPrompts().Warning(this, Wording::MissingFile, WarningCaption);
        return;
    case LoadStatus::Unreadable: CurrentPrompts().Error(this, Wording::CannotRead(fileName, outcome.error)); return;
    case LoadStatus::Broken: CurrentPrompts().Warning(this, Wording::BrokenFile, WarningCaption); return;
    case LoadStatus::Loaded: break;
    }
    settings_.CurrentFileName = fileName;
    NoteSettingsFile(fileName);
    outcome.content.ApplyTo(settings_);
    unsaved_->MarkSaved();
    DateTimePicker2->SetDay(DayOf(outcome.content.periodDate));
    ShowSettings();
    listForm_->RefreshIfShown();
}

bool TMainform::SaveFileAs()
{
    const auto choice =
        CurrentPrompts().SaveFile(this, QStringLiteral("名前を付けて保存"), SettingsFilter, StartFolder(FileKind::Settings));
    if (!choice || choice->name.isEmpty()) return false;
    RememberFolder(FileKind::Settings, choice->name);
    QString name = choice->name;
    if (FileExtension(name).isEmpty()) name += choice->filterIndex == 2 ? QStringLiteral(".khg") : QStringLiteral(".khl");
    if (!MayReplace(this, *choice, name)) return false;
    return WriteSettings(name, FormatForName(name) == SettingsFormat::Text);
}

bool TMainform::Save()
{
    if (settings_.CurrentFileName.isEmpty()) return SaveFileAs();
    return WriteSettings(settings_.CurrentFileName, false);
}

void TMainform::SaveKhl(const QString& fileName) { WriteSettings(fileName, false); }
void TMainform::SaveKhg(const QString& fileName) { WriteSettings(fileName, true); }

bool TMainform::WriteSettings(const QString& fileName, bool asText)
{
    const SettingsFileContent content =
        SettingsFileContent::Of(settings_, PeriodDate(DateTimePicker1->Value(), DateTimePicker2->Value()));
    const auto failure =
        SaveSettingsFile(fileName, asText ? SettingsFormat::Text : SettingsFormat::Binary, content);
    if (failure)
        CurrentPrompts().Error(this, Wording::CannotWrite(fileName, *failure));
    else {
        unsaved_->MarkSaved();
        NoteSettingsFile(fileName);
    }
    return !failure;
}

bool TMainform::ConfirmReplacingDates(QWidget* asker)
{
    return settings_.ExcludedCount == 0 ||
           CurrentPrompts().Question(asker, Wording::ImportReplaces,
                                     QStringLiteral("確認"));
}

void TMainform::I1Click()
{
    if (!ConfirmReplacingDates(this)) return;
    const auto choice =
        CurrentPrompts().OpenFile(this, QStringLiteral("ファイルのインポート"), DateListFilter, StartFolder(FileKind::DateList));
    if (!choice || choice->name.isEmpty()) return;
    RememberFolder(FileKind::DateList, choice->name);
    ImportDateList(choice->name, this);
}

void TMainform::ImportDroppedDateList(const QString& fileName)
{
    if (!ConfirmReplacingDates(listForm_)) return;
    ImportDateList(fileName, listForm_);
}

void TMainform::ImportDateList(const QString& fileName, QWidget* asker)
{
    const DateListFileRead file = ReadDateListFile(fileName, dateText_);
    if (!file.read) {
        CurrentPrompts().Error(asker, Wording::CannotRead(fileName, file.error));
        return;
    }
    const DateListRead& read = *file.read;
    if (read.dates.empty()) {
        CurrentPrompts().Warning(asker, Wording::NothingToImport, WarningCaption);
        return;
    }
    if (read.tooMany) {
        CurrentPrompts().Warning(asker, Wording::TooManyToImport(),
                                 WarningCaption);
        return;
    }
    const std::vector<TDateTime> dates = SortedWithoutDuplicates(read.dates);
    settings_.SetDates(dates);
    ShowSettings();
    listForm_->RefreshIfShown();
    CurrentPrompts().Information(asker, Wording::ImportDone(read.conversionErrors));
}

void TMainform::E1Click()
{
    if (settings_.ExcludedCount < 1) {
        CurrentPrompts().Warning(this, Wording::NothingToExport, WarningCaption);
        return;
    }
    const auto choice =
        CurrentPrompts().SaveFile(this, QStringLiteral("ファイルのエクスポート"), DateListFilter, StartFolder(FileKind::DateList));
    if (!choice || choice->name.isEmpty()) return;
    RememberFolder(FileKind::DateList, choice->name);
    QString name = choice->name;
    if (FileExtension(name).isEmpty()) {
        if (choice->filterIndex == 1) name += QStringLiteral(".csv");
        if (choice->filterIndex == 2) name += QStringLiteral(".txt");
    }
    if (!MayReplace(this, *choice, name)) return;
    if (const auto failure = WriteWholeFile(name, WriteDateList(settings_.Dates()))) {
        CurrentPrompts().Error(this, Wording::CannotWrite(name, *failure));
        return;
    }
    CurrentPrompts().Information(this, Wording::Done);
}
