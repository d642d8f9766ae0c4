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

// The file's content, or nothing when it is broken or not ours: shorter than
// one record, no magic, a flag cell outside 7 x 7, a 1001st date, or a date
// that is no day of 0001-01-01..9999-12-31. A trailing piece shorter than a
// record is ignored.
std::optional<SettingsFileContent> DecodeKhl(QByteArrayView bytes);
