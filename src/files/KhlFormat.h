#pragma once

#include "SettingsFileContent.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The binary settings format: 24-byte little-endian records (TKhlRecord).
// A header record (code 999, the period date), one record per flag cell
// (code = 100 * row + 10 * column + value) and one per excluded date (code 0).
inline constexpr int KhlRecordSize = 24;

QByteArray EncodeKhl(const SettingsFileContent& content);

// The file's content, or nothing when it is broken or not ours: no magic, a
// flag cell outside 7 x 7, a 1001st date, a date that is no day of
// 0001-01-01..9999-12-31, or a file cut short: fewer records than the header
// and its 49 flag records, or a size that is no whole number of records. (A
// file cut between two date records cannot be told from a whole one.)
std::optional<SettingsFileContent> DecodeKhl(QByteArrayView bytes);

inline constexpr int KhlFlagRecords = 49;

// The same reading for a file that comes in pieces: memory stays bounded by
// the dates and one record, and reading can stop as soon as the file is
// known to be broken.
class KhlReader {
public:
    // False once the file is known to be broken; there is no need to go on.
    bool Feed(QByteArrayView piece);
    // The content, or nothing when the file is broken.
    std::optional<SettingsFileContent> Finish();

private:
    bool TakeRecord(const char* record);

    char pending_[KhlRecordSize] = {};
    int pendingSize_ = 0;
    qsizetype records_ = 0;
    bool broken_ = false;
    SettingsFileContent content_;
};
