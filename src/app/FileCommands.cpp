// The main window's file commands: settings files, and the import and export
// of excluded dates.
#include "main.h"

#include "dialogs/DatePicker.h"
#include "dialogs/Prompts.h"
#include "dialogs/kSetF.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/SettingsFile.h"
#include "RememberedFolders.h"

#include <QApplication>

namespace {

const QString SettingsFilter = QStringLiteral("khl ﾌｧｲﾙ(*.khl)|*.khl|khg ﾌｧｲﾙ(*.khg)|*.khg|すべてのﾌｧｲﾙ(*.*)|*.*");
const QString DateListFilter = QStringLiteral("csv ﾌｧｲﾙ(*.csv)|*.csv|テキスト ﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*");
const QString BrokenFile = QStringLiteral("ファイルが壊れているか、「ゼンダリ」のファイルではありません！");

QString CannotRead(const QString& fileName, const QString& reason)
{
    return QStringLiteral("ファイルを読み込めませんでした。\n%1\n%2").arg(fileName, reason);
}

QString CannotWrite(const QString& fileName, const QString& reason)
{
    return QStringLiteral("ファイルを保存できませんでした。\n%1\n%2").arg(fileName, reason);
}

}  // namespace

QString TMainform::ProgramFolder() const { return QApplication::applicationDirPath(); }

void TMainform::Open1Click() { OpenFile(); }
void TMainform::SaveAs1Click() { SaveFileAs(); }
void TMainform::Save1Click() { Save(); }

void TMainform::OpenFile()
{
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
        settings_.CurrentFileName = fileName;  // Save then creates it
        CurrentPrompts().Warning(this, QStringLiteral("ファイルがありません！"), WarningCaption);
        return;
    case LoadStatus::Unreadable: CurrentPrompts().Error(this, CannotRead(fileName, outcome.error)); return;
    case LoadStatus::Broken: CurrentPrompts().Warning(this, BrokenFile, WarningCaption); return;
    case LoadStatus::Loaded: break;
    }
    settings_.CurrentFileName = fileName;
    NoteSettingsFile(fileName);
    outcome.content.ApplyTo(settings_);
    DateTimePicker2->SetDay(DayOf(outcome.content.periodDate));
    ShowSettings();
    listForm_->RefreshIfShown();
}

void TMainform::SaveFileAs()
{
    const auto choice =
        CurrentPrompts().SaveFile(this, QStringLiteral("名前を付けて保存"), SettingsFilter, StartFolder(FileKind::Settings));
    if (!choice || choice->name.isEmpty()) return;
    RememberFolder(FileKind::Settings, choice->name);
    QString name = choice->name;
    if (FileExtension(name).isEmpty()) name += choice->filterIndex == 2 ? QStringLiteral(".khg") : QStringLiteral(".khl");
    if (FormatForName(name) == SettingsFormat::Text)
        SaveKhg(name);
    else
        SaveKhl(name);
}

void TMainform::Save()
{
    if (settings_.CurrentFileName.isEmpty())
        SaveFileAs();
    else
        SaveKhl(settings_.CurrentFileName);
}

void TMainform::SaveKhl(const QString& fileName) { WriteSettings(fileName, false); }
void TMainform::SaveKhg(const QString& fileName) { WriteSettings(fileName, true); }

bool TMainform::WriteSettings(const QString& fileName, bool asText)
{
    const SettingsFileContent content =
        SettingsFileContent::Of(settings_, PeriodDate(DateTimePicker1->Value(), DateTimePicker2->Value()));
    const auto failure =
        SaveSettingsFile(fileName, asText ? SettingsFormat::Text : SettingsFormat::Binary, content, dateText_);
    if (failure)
        CurrentPrompts().Error(this, CannotWrite(fileName, *failure));
    else
        NoteSettingsFile(fileName);
    return !failure;
}

bool TMainform::ConfirmReplacingDates(QWidget* asker)
{
    return settings_.ExcludedCount == 0 ||
           CurrentPrompts().Question(asker, QStringLiteral("現在設定されている個別除外日がクリアされますがよろしいですか？"),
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
    const FileRead file = ReadWholeFile(fileName);
    if (!file.bytes) {
        CurrentPrompts().Error(asker, CannotRead(fileName, file.error));
        return;
    }
    const DateListRead read = ReadDateList(*file.bytes, dateText_);
    if (read.dates.empty()) {
        CurrentPrompts().Warning(asker, QStringLiteral("インポートする件数は0件でした！"), WarningCaption);
        return;
    }
    if (read.dates.size() >= std::size_t(MaxExcludedDates)) {
        CurrentPrompts().Warning(asker, QStringLiteral("件数が%1件以上あったため、処理できませんでした！").arg(MaxExcludedDates),
                                 WarningCaption);
        return;
    }
    const std::vector<TDateTime> dates = SortedWithoutDuplicates(read.dates);
    settings_.SetDates(dates);
    ShowSettings();
    listForm_->RefreshIfShown();
    CurrentPrompts().Information(asker, QStringLiteral("完了しました。\n変換エラー%1件").arg(read.conversionErrors));
}

void TMainform::E1Click()
{
    if (settings_.ExcludedCount < 1) {
        CurrentPrompts().Warning(this, QStringLiteral("個別除外日が設定してありません！"), WarningCaption);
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
    if (const auto failure = WriteWholeFile(name, WriteDateList(settings_.Dates(), dateText_))) {
        CurrentPrompts().Error(this, CannotWrite(name, *failure));
        return;
    }
    CurrentPrompts().Information(this, QStringLiteral("完了しました。"));
}
