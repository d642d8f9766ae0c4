#pragma once

#include "SettingsFileContent.h"
#include "settings/DateText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The text settings format: "Zendaly File", "100", the period date, the
// seven flag rows as "0,1,0,0,0,0,1", then one excluded date per line; CR LF.
QByteArray EncodeKhg(const SettingsFileContent& content, const DateText& dateText);

// The file's content, or nothing when it is broken: line 3 or a date line
// that is no date (an empty line too), or a 1001st date. Lines 1 and 2 are
// not looked at; a flag cell is clear only when its character is "0".
std::optional<SettingsFileContent> DecodeKhg(QByteArrayView bytes, const DateText& dateText);
