#pragma once

#include "SettingsFileContent.h"
#include "TextLines.h"
#include "settings/DateText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The text settings format: "Zendaly File", "100", the period date, the
// seven flag rows as "0,1,0,0,0,0,1", then one excluded date per line; CR LF.
// Dates are written yyyy/MM/dd in every locale.
QByteArray EncodeKhg(const SettingsFileContent& content);

// The file's content, or nothing when it is broken or foreign: line 3 or a
// date line that is no date (an empty line too), a file that ends before its
// tenth line, a row line (4 to 10) with a character other than digits,
// commas and spaces, or a 1001st date. Lines 1 and 2 are not looked at; a
// flag cell is clear only when its character is "0", and an empty row line
// sets its whole row. A line longer than LongestKhgLine bytes is longer
// than any line a valid file holds, and the file is broken.
std::optional<SettingsFileContent> DecodeKhg(QByteArrayView bytes, const DateText& dateText);

inline constexpr qsizetype LongestKhgLine = 256;

// The same reading for a file that comes in pieces: memory stays bounded by
// the dates and one line of LongestKhgLine bytes, and reading can stop as
// soon as the file is known to be broken.
class KhgReader {
public:
    explicit KhgReader(const DateText& dateText) : dateText_(dateText) {}

    // False once the file is known to be broken; there is no need to go on.
    bool Feed(QByteArrayView piece);
    // The content, or nothing when the file is broken.
    std::optional<SettingsFileContent> Finish();

private:
    bool TakeLine(QByteArrayView line);

    const DateText& dateText_;
    LineSplitter lines_{LongestKhgLine};
    int lineNumber_ = 0;
    bool broken_ = false;
    SettingsFileContent content_;
};
