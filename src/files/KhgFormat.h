#pragma once

#include "SettingsFileContent.h"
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
// sets its whole row.
std::optional<SettingsFileContent> DecodeKhg(QByteArrayView bytes, const DateText& dateText);
