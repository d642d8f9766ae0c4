/*
 * Loads and saves settings files in either format. Loading goes by the content alone: the first
 * bytes decide whether the text or the binary reader gets the file, and all that follows goes to
 * that one. Saving takes the format from the caller, who can get one from the file name. Load
 * failures come back as a status, with the error when the file could not be read.
 */
#include "SettingsFile.h"

#include "FileAccess.h"
#include "KhgFormat.h"
#include "KhlFormat.h"

#include <algorithm>
#include <variant>

// Tab and the other control bytes below 32 do not count as text, while bytes from 128 up do, so
// UTF-8 passes.
bool IsTextByte(unsigned char byte) { return byte == 10 || byte == 13 || byte >= 32; }

bool LooksLikeText(QByteArrayView bytes)
{
    // A file from EncodeKhl starts with the version as bytes 100, 0, 0, 0, so its second byte
    // already rules out text. An empty file passes as text and is then refused for having too few
    // lines.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 10));
    return std::all_of(head.begin(), head.end(), [](char c) { return IsTextByte(static_cast<unsigned char>(c)); });
}

std::optional<SettingsFileContent> DecodeSettings(QByteArrayView bytes, const DateText& dateText)
{
    return LooksLikeText(bytes) ? DecodeKhg(bytes, dateText) : DecodeKhl(bytes);
}

namespace {

// Reads a settings file as it comes, choosing the format once its first ten
// bytes (or the whole of a shorter file) are in.
class SettingsReader {
public:
    explicit SettingsReader(const DateText& dateText) : dateText_(dateText) {}

    bool Feed(QByteArrayView piece)
    {
        if (std::holds_alternative<std::monostate>(reader_)) {
            const qsizetype take = std::min<qsizetype>(HeadSize - head_.size(), piece.size());
            head_.append(piece.first(take));
            piece = piece.sliced(take);
            // Too little to choose by yet; the bytes stay in head_ for the next call.
            if (head_.size() < HeadSize) return true;
            if (!Choose()) return false;
        }
        return std::visit([piece](auto& reader) { return FeedTo(reader, piece); }, reader_);
    }

    std::optional<SettingsFileContent> Finish()
    {
        // A file under ten bytes never filled the head, so the choice is made on what there is.
        // The result can be dropped, as the chosen reader remembers a failure.
        if (std::holds_alternative<std::monostate>(reader_)) Choose();
        return std::visit([](auto& reader) { return FinishOf(reader); }, reader_);
    }

    SettingsFormat Format() const
    {
        return std::holds_alternative<KhgReader>(reader_) ? SettingsFormat::Text : SettingsFormat::Binary;
    }

private:
    static constexpr qsizetype HeadSize = 10;

    bool Choose()
    {
        // The head was cut off the incoming pieces, so the chosen reader must get it before
        // anything else.
        if (LooksLikeText(head_))
            return reader_.emplace<KhgReader>(dateText_).Feed(head_);
        return reader_.emplace<KhlReader>().Feed(head_);
    }
    static bool FeedTo(std::monostate, QByteArrayView) { return false; }
    template <class Reader> static bool FeedTo(Reader& reader, QByteArrayView piece) { return reader.Feed(piece); }
    static std::optional<SettingsFileContent> FinishOf(std::monostate) { return std::nullopt; }
    template <class Reader> static std::optional<SettingsFileContent> FinishOf(Reader& reader) { return reader.Finish(); }

    const DateText& dateText_;
    QByteArray head_;
    std::variant<std::monostate, KhgReader, KhlReader> reader_;
};

}  // namespace

// Read piece by piece, so that what a file may cost stays bounded by what a
// valid one holds, whatever its size.
LoadOutcome LoadSettingsFile(const QString& path, const DateText& dateText)
{
    SettingsReader reader(dateText);
    const auto failure = ReadFileInPieces(path, [&reader](QByteArrayView piece) { return reader.Feed(piece); });
    if (failure && failure->missing) return {ReadStatus::Missing, {}, {}};
    if (failure) return {ReadStatus::Unreadable, {}, failure->error};
    auto content = reader.Finish();
    if (!content) return {ReadStatus::Broken, {}, {}};
    return {ReadStatus::Read, std::move(*content), {}, reader.Format()};
}

std::optional<QString> SaveSettingsFile(const QString& path, SettingsFormat format, const SettingsFileContent& content)
{
    return WriteWholeFile(path, format == SettingsFormat::Text ? EncodeKhg(content) : EncodeKhl(content));
}

SettingsFormat FormatForName(const QString& name)
{
    // Any other extension, or none, means binary.
    return FileExtension(name) == QLatin1String(".khg") ? SettingsFormat::Text : SettingsFormat::Binary;
}
