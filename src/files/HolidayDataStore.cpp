/*
 * Keeps one holiday list file on disk and the active holiday data in step. Start-up and applying
 * both go through ReadStored, so a list takes effect only once the copy on disk has parsed.
 * Changes touch the disk first and the active data last.
 */
#include "HolidayDataStore.h"

#include "FileAccess.h"
#include "OfficialHolidayList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A missing, unreadable or malformed file all give nothing; callers cannot tell which.
std::optional<HolidayData> ReadStored(const QString& path)
{
    const FileRead file = ReadWholeFile(path);
    if (!file.bytes) return std::nullopt;
    const OfficialListRead list = ReadOfficialHolidayList(*file.bytes);
    if (!list.Ok()) return std::nullopt;
    return HolidayData{list.Source(), QFileInfo(path).lastModified().date()};
}

}  // namespace

QString HolidayDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zendaly");
}

QString StoredHolidayListPath() { return HolidayDataFolder() + QStringLiteral("/syukujitsu.csv"); }

void LoadStoredHolidayData() { SetActiveHolidayData(ReadStored(StoredHolidayListPath()).value_or(HolidayData{})); }

std::optional<QString> ApplyHolidayList(const QByteArray& bytes)
{
    // Checked before any write, so a bad list leaves the earlier copy untouched.
    if (!ReadOfficialHolidayList(bytes).Ok()) return QStringLiteral("内閣府の祝日一覧として読めないファイルです。");
    if (!QDir().mkpath(HolidayDataFolder())) return QStringLiteral("%1 を作れません。").arg(HolidayDataFolder());
    if (auto error = WriteWholeFile(StoredHolidayListPath(), bytes)) return error;
    // Read back for the file's own date, the one the next start will see.
    const auto stored = ReadStored(StoredHolidayListPath());
    if (!stored) return QStringLiteral("%1 を読み直せません。").arg(StoredHolidayListPath());
    SetActiveHolidayData(*stored);
    return std::nullopt;
}

std::optional<QString> RevertToBuiltInHolidays()
{
    QFile stored(StoredHolidayListPath());
    // No stored copy counts as success; a failed removal leaves the active data as it was.
    if (stored.exists() && !stored.remove()) return stored.errorString();
    SetActiveHolidayData(HolidayData{});
    return std::nullopt;
}
