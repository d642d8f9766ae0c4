#pragma once

#include "DateText.h"
#include "EscapedText.h"
#include "ExclusionSettings.h"

#include <QString>
#include <QStringList>

// The one-letter Japanese name of a weekday number (1 = 日 .. 7 = 土).
QString WeekdayLetter(int weekday);

// The full Japanese name of a weekday number (1 = 日曜日 .. 7 = 土曜日).
QString WeekdayName(int weekday);

// Why the count took out a listed day: 個別除外日.
QString ListedDateReason();

// The words the user reads, in one place for the window and the command line.
namespace Wording {

inline const QString WarningCaption = QStringLiteral("警告");

// Settings files.
inline const QString MissingFile = QStringLiteral("ファイルがありません！");
inline const QString BrokenFile = QStringLiteral("ファイルが壊れているか、「ゼンダリ」のファイルではありません！");
inline const QString CannotReadHead = QStringLiteral("ファイルを読み込めませんでした。");
inline const QString CannotWriteHead = QStringLiteral("ファイルを保存できませんでした。");
// The head, the file's name and the reason, each on a line of its own.
// The name is shown escaped: it may hold anything but '/' and NUL.
inline QString CannotRead(const QString& fileName, const QString& reason)
{
    return CannotReadHead + QLatin1Char('\n') + EscapedText(fileName) + QLatin1Char('\n') + reason;
}
inline QString CannotWrite(const QString& fileName, const QString& reason)
{
    return CannotWriteHead + QLatin1Char('\n') + EscapedText(fileName) + QLatin1Char('\n') + reason;
}

// Why a file could not be read or written.
inline const QString NotARegularFile = QStringLiteral("通常のファイルではありません。");
inline const QString SymlinkLoop = QStringLiteral("シンボリックリンクが循環しています。");
inline const QString NameTooLong = QStringLiteral("ファイル名かパスが長すぎます。");
inline QString TooLarge(qint64 limitMiB) { return QStringLiteral("ファイルが大きすぎます（上限%1MiB）。").arg(limitMiB); }
inline const QString NoSuchFile = QStringLiteral("ファイルまたはフォルダーがありません。");
inline const QString AccessDenied = QStringLiteral("アクセスが許可されていません。");
inline const QString DiskFull = QStringLiteral("ディスクに空きがありません。");
inline const QString FileSizeLimit = QStringLiteral("ファイルサイズの上限を超えました。");
inline const QString ReadOnlyFileSystem = QStringLiteral("読み取り専用のファイルシステムです。");
inline const QString IsAFolder = QStringLiteral("フォルダーです。");
inline const QString NotAFolder = QStringLiteral("パスの途中がフォルダーではありません。");
inline const QString ClosedPipe = QStringLiteral("書き込み先が閉じられました。");
inline const QString WouldBlock = QStringLiteral("すぐには読めないファイルです。");
inline const QString CannotWriteOutput = QStringLiteral("出力を書き込めませんでした。");
inline QString IoError(const QString& detail) { return QStringLiteral("入出力エラーです（%1）。").arg(detail); }

// Import and export of excluded dates.
inline const QString ImportReplaces = QStringLiteral("現在設定されている個別除外日がクリアされますがよろしいですか？");
inline const QString NothingToImport = QStringLiteral("インポートする件数は0件でした！");
inline QString TooManyToImport()
{
    return QStringLiteral("件数が%1件以上あったため、処理できませんでした！").arg(MaxExcludedDates);
}
inline const QString Done = QStringLiteral("完了しました。");
// How many dates the list holds from the file, once the same day given twice
// is joined (and whether any was), then the lines that were not dates.
inline QString ImportDone(int datesImported, bool duplicatesJoined, int conversionErrors)
{
    return Done + QStringLiteral("\n取り込んだ日付%1件%2\n変換エラー%3件")
                      .arg(datesImported)
                      .arg(duplicatesJoined ? QStringLiteral("（重複を除く）") : QString())
                      .arg(conversionErrors);
}
// Why a line of a date list, or a typed date, is no date.
inline QString DateProblem(DateText::TypedProblem problem)
{
    switch (problem) {
    case DateText::TypedProblem::ImpossibleDate: return QStringLiteral("その年にない日です");
    case DateText::TypedProblem::OutsideEra: return QStringLiteral("その元号の期間にない日付です");
    case DateText::TypedProblem::BeforeEraDates: return QStringLiteral("和暦の日付は明治6年（1873年）から読みます");
    case DateText::TypedProblem::NotDate: break;
    }
    return QStringLiteral("日付として読めません");
}
// The bad lines an import message names; the rest are counted.
inline constexpr int NamedImportErrors = 5;
// `text` is shown as it is: the reader has escaped it.
inline QString ImportErrorLine(int line, const QString& why, const QString& text)
{
    return QStringLiteral("%1行目：%2「%3」").arg(line).arg(why, text);
}
inline QString MoreImportErrors(int count) { return QStringLiteral("ほか%1件").arg(count); }
// iCalendar files.
inline const QString NotICalendar = QStringLiteral("iCalendar形式のファイルではありません！");
inline const QString BrokenICalendar = QStringLiteral("iCalendarファイルが壊れているため、読み込めませんでした！");
inline QString BrokenICalendarAt(int line, const QString& why)
{
    return BrokenICalendar + QStringLiteral("\n%1行目：%2").arg(line).arg(why);
}
// An import that took no day, and the events it skipped and why.
inline QString NothingFromICalendar(int timed, int cancelled, int outsideYears)
{
    QStringList why;
    if (timed > 0) why << QStringLiteral("時刻のある予定%1件").arg(timed);
    if (cancelled > 0) why << QStringLiteral("キャンセルされた予定%1件").arg(cancelled);
    if (outsideYears > 0) why << QStringLiteral("指定した年に日のない繰り返しの予定%1件").arg(outsideYears);
    if (why.isEmpty()) return NothingToImport;
    return NothingToImport + QStringLiteral("\nスキップした予定：") + why.join(QStringLiteral("、"));
}
inline const QString ICalendarRecurrenceCut =
    QStringLiteral("繰り返しの予定を展開しきれないため、読み込めませんでした！");
inline QString ICalendarRecurrenceCutAt(int line)
{
    return ICalendarRecurrenceCut + QStringLiteral("\n%1行目からの予定：展開する年を狭めてください").arg(line);
}
// The dates the list holds from the calendar first, as the date-list import
// says them; then the events behind them.
inline QString ICalendarImportDone(int datesImported, int eventsRead, int eventsSkipped, int eventsExpanded)
{
    return Done + QStringLiteral("\n取り込んだ日付%1件\n読み込んだ予定%2件（うち繰り返し%4件）\nスキップした予定%3件")
                      .arg(datesImported)
                      .arg(eventsRead)
                      .arg(eventsSkipped)
                      .arg(eventsExpanded);
}
inline QString IcsDaysLeftOut(int days)
{
    return QStringLiteral("0001年1月2日より前か3000年12月31日より後の%1日は、iCalendarファイルに書き出せないため省きました。")
        .arg(days);
}
inline const QString NothingToExport = QStringLiteral("個別除外日が設定してありません！");

// The list and date entry dialogs.
inline QString ListFull()
{
    return QStringLiteral("現在%1件登録されていますので、これ以上登録できません！").arg(MaxExcludedDates);
}
inline const QString SelectDateToModify = QStringLiteral("修正する日付を選択して下さい！");
inline const QString NothingToDelete = QStringLiteral("削除できるものはありません！");
inline const QString AlreadyListed = QStringLiteral("すでに登録されています！");
inline const QString ConfirmDelete = QStringLiteral("本当に削除してもよろしいですか？");
inline const QString ConfirmDeletePast = QStringLiteral("削除してもよろしいですか？");
inline QString PastDeleted(int count) { return QStringLiteral("%1件削除しました。").arg(count); }

// The main window.
inline const QString ConfirmClear = QStringLiteral("設定をクリアしますがよろしいですか？");
// Before closing, opening another file or logging out with unsaved edits.
inline const QString ConfirmSaveChanges = QStringLiteral("設定が変更されています。保存しますか？");
// Before a save replaces a file that the file dialog did not ask about.
inline QString ConfirmReplace(const QString& fileName)
{
    return QStringLiteral("%1 は既に存在します。\n置き換えますか？").arg(EscapedText(fileName));
}
// The status bar's name for settings never opened nor saved, and its mark for unsaved edits.
inline const QString NewSettings = QStringLiteral("新規");
inline const QString ModifiedMark = QStringLiteral("＊");
inline const QString HelpMissing = QStringLiteral("ヘルプファイルがありません！");
inline QString HelpCannotOpen(const QString& path) { return QStringLiteral("ヘルプファイルを開けませんでした！\n%1").arg(EscapedText(path)); }

// 日付を求める: a due date moved off a closed day, and by which rule.
inline QString MovedOffClosedDay(const QString& reached, const QString& moved)
{
    return QStringLiteral("%1は休日のため %2").arg(reached, moved);
}
inline const QString MovedToFollowing = QStringLiteral("（翌営業日）");
inline const QString MovedToPreceding = QStringLiteral("（前営業日）");
inline const QString MovedBackAcrossMonth = QStringLiteral("（翌営業日は月をまたぐため前営業日）");
inline QString ClosedDaysOverfillList()
{
    return QStringLiteral("加える休日で個別除外日が%1件を超えます").arg(MaxExcludedDates);
}

}  // namespace Wording
