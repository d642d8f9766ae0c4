#include "KhlFormat.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr std::int32_t RecVersion = 100;
constexpr char RecMagic[4] = {3, 'k', 'h', 'l'};
constexpr std::int32_t HeaderCode = 999;
constexpr std::int32_t DateCode = 0;

// Offsets within a record.
constexpr int VersionAt = 0;
constexpr int MagicAt = 4;
constexpr int CodeAt = 8;
constexpr int DateAt = 16;

void PutRecord(QByteArray& out, std::int32_t code, TDateTime date)
{
    char record[KhlRecordSize] = {};
    qToLittleEndian(RecVersion, record + VersionAt);
    std::memcpy(record + MagicAt, RecMagic, sizeof RecMagic);
    qToLittleEndian(code, record + CodeAt);
    qToLittleEndian(date, record + DateAt);
    out.append(record, KhlRecordSize);
}

std::int32_t CodeOf(const char* record) { return qFromLittleEndian<std::int32_t>(record + CodeAt); }
TDateTime DateOf(const char* record) { return qFromLittleEndian<double>(record + DateAt); }

}  // namespace

QByteArray EncodeKhl(const SettingsFileContent& content)
{
    QByteArray out;
    out.reserve(KhlRecordSize * qsizetype(50 + content.dates.size()));
    PutRecord(out, HeaderCode, content.periodDate);
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 7; ++column)
            PutRecord(out, 100 * row + 10 * column + (content.flags(row, column) ? 1 : 0), content.periodDate);
    for (TDateTime date : content.dates) PutRecord(out, DateCode, date);
    return out;
}

std::optional<SettingsFileContent> DecodeKhl(QByteArrayView bytes)
{
    if (bytes.size() < KhlRecordSize) return std::nullopt;
    const char* header = bytes.data();
    if (std::memcmp(header + MagicAt, RecMagic, sizeof RecMagic) != 0) return std::nullopt;

    SettingsFileContent content;
    content.periodDate = DateOf(header);
    if (!IsValidDateValue(content.periodDate)) return std::nullopt;

    const qsizetype records = bytes.size() / KhlRecordSize;
    for (qsizetype i = 1; i < records; ++i) {
        const char* record = header + i * KhlRecordSize;
        const std::int32_t code = CodeOf(record);
        if (code == DateCode) {
            const TDateTime date = DateOf(record);
            if (!IsValidDateValue(date) || content.dates.size() >= std::size_t(MaxExcludedDates)) return std::nullopt;
            content.dates.push_back(date);
            continue;
        }
        const std::int32_t row = code / 100;
        const std::int32_t column = (code - 100 * row) / 10;
        if (row < 1 || row > 7 || column < 1 || column > 7) return std::nullopt;
        content.flags(row, column) = code % 10 == 1;
    }
    return content;
}
