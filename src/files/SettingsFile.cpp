#include "SettingsFile.h"

#include "FileAccess.h"
#include "KhgFormat.h"
#include "KhlFormat.h"

#include <algorithm>

bool IsTextByte(unsigned char byte) { return byte == 10 || byte == 13 || byte >= 32; }

bool LooksLikeText(QByteArrayView bytes)
{
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 10));
    return std::all_of(head.begin(), head.end(), [](char c) { return IsTextByte(static_cast<unsigned char>(c)); });
}

std::optional<SettingsFileContent> DecodeSettings(QByteArrayView bytes, const DateText& dateText)
{
    return LooksLikeText(bytes) ? DecodeKhg(bytes, dateText) : DecodeKhl(bytes);
}

LoadOutcome LoadSettingsFile(const QString& path, const DateText& dateText)
{
    FileRead read = ReadWholeFile(path);
    if (read.missing) return {LoadStatus::Missing, {}, {}};
    if (!read.bytes) return {LoadStatus::Unreadable, {}, read.error};
    auto content = DecodeSettings(*read.bytes, dateText);
    if (!content) return {LoadStatus::Broken, {}, {}};
    return {LoadStatus::Loaded, std::move(*content), {}};
}

std::optional<QString> SaveSettingsFile(const QString& path, SettingsFormat format, const SettingsFileContent& content)
{
    return WriteWholeFile(path, format == SettingsFormat::Text ? EncodeKhg(content) : EncodeKhl(content));
}

SettingsFormat FormatForName(const QString& name)
{
    return FileExtension(name) == QLatin1String(".khg") ? SettingsFormat::Text : SettingsFormat::Binary;
}
