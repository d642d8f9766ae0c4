#pragma once

#include "ReadStatus.h"
#include "SettingsFileContent.h"
#include "settings/DateText.h"

#include <QByteArrayView>
#include <QString>

// Telling the two settings formats apart by content, and reading and writing
// settings files.

// True for a byte that may stand in a text file: LF, CR and 32..255 (not TAB).
bool IsTextByte(unsigned char byte);

// A file whose first ten bytes are all text (an empty one too) is a text file.
bool LooksLikeText(QByteArrayView bytes);

enum class SettingsFormat { Binary, Text };

struct LoadOutcome {
    ReadStatus status = ReadStatus::Broken;  // Read, Missing, Unreadable or Broken
    SettingsFileContent content;  // when loaded
    QString error;                // why, when unreadable
    SettingsFormat format = SettingsFormat::Binary;  // when loaded: the file's own
};

// Reads a settings file of either format, picked by its content.
LoadOutcome LoadSettingsFile(const QString& path, const DateText& dateText);

// Decodes bytes of either format.
std::optional<SettingsFileContent> DecodeSettings(QByteArrayView bytes, const DateText& dateText);

// Why it failed, nothing on success.
std::optional<QString> SaveSettingsFile(const QString& path, SettingsFormat format, const SettingsFileContent& content);

// The format that Save As writes under a name: text only for ".khg", exactly.
SettingsFormat FormatForName(const QString& name);
