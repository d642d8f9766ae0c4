/*
 * Writes and reads the binary form of the settings as records of one fixed size. Feed cuts the
 * incoming pieces into records, keeping a part of one in pending_ until the rest arrives, and
 * TakeRecord sorts them by place and code into period date, flags and excluded dates. The first
 * refused record stops the reading, and Finish gives the content only if no part of a record is
 * left over.
 */
#include "KhlFormat.h"

#include <QtEndian>

#include <algorithm>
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
    // Zeroed first, because bytes 12 to 15 belong to no field and would otherwise go out
    // undefined.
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
    // One header and 49 flag records come before the dates.
    out.reserve(KhlRecordSize * qsizetype(50 + content.dates.size()));
    PutRecord(out, HeaderCode, content.periodDate);
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 7; ++column)
            PutRecord(out, 100 * row + 10 * column + (content.flags(row, column) ? 1 : 0), content.periodDate);
    for (TDateTime date : content.dates) PutRecord(out, DateCode, date);
    return out;
}

bool KhlReader::TakeRecord(const char* record)
{
    if (records_++ == 0) {
        if (std::memcmp(record + MagicAt, RecMagic, sizeof RecMagic) != 0) return false;
        content_.periodDate = DateOf(record);
        return IsValidDateValue(content_.periodDate);
    }
    const std::int32_t code = CodeOf(record);
    if (code == DateCode) {
        const TDateTime date = DateOf(record);
        if (!IsValidDateValue(date) || content_.dates.size() >= std::size_t(MaxExcludedDates)) return false;
        content_.dates.push_back(date);
        return true;
    }
    // Code 351 gives row 3, column 5 and a last digit of 1, so the flag is set; 350 clears it. A
    // second header, code 999, would be row 9 and is refused.
    const std::int32_t row = code / 100;
    const std::int32_t column = (code - 100 * row) / 10;
    if (row < 1 || row > 7 || column < 1 || column > 7) return false;
    content_.flags(row, column) = code % 10 == 1;
    return true;
}

bool KhlReader::Feed(QByteArrayView piece)
{
    while (!broken_ && !piece.isEmpty()) {
        // With nothing pending, a whole record is read where it lies, without a copy.
        if (pendingSize_ == 0 && piece.size() >= KhlRecordSize) {
            broken_ = !TakeRecord(piece.data());
            piece = piece.sliced(KhlRecordSize);
            continue;
        }
        // Pieces of 10 and 30 bytes: the first is kept, 14 bytes of the second complete the
        // record, and the last 16 wait for more.
        const qsizetype take = std::min<qsizetype>(KhlRecordSize - pendingSize_, piece.size());
        std::memcpy(pending_ + pendingSize_, piece.data(), std::size_t(take));
        pendingSize_ += int(take);
        piece = piece.sliced(take);
        if (pendingSize_ == KhlRecordSize) {
            pendingSize_ = 0;
            broken_ = !TakeRecord(pending_);
        }
    }
    return !broken_;
}

std::optional<SettingsFileContent> KhlReader::Finish()
{
    // A cut inside a record or among the flag records would load silently
    // with another meaning; such a file is refused as broken.
    if (broken_ || pendingSize_ != 0 || records_ < 1 + KhlFlagRecords) return std::nullopt;
    return std::move(content_);
}

std::optional<SettingsFileContent> DecodeKhl(QByteArrayView bytes)
{
    KhlReader reader;
    reader.Feed(bytes);
    return reader.Finish();
}
