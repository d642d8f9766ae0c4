#pragma once

#include <QTextStream>

#include <memory>
#include <optional>

class ArgumentReader;

// The encodings the listings and batch answers can be written in
// (--encoding): UTF-8, UTF-8 with a BOM, and Shift_JIS (Windows-31J), the
// two that Excel and cmd's `type` read without being told.
enum class OutputEncoding { Utf8, Utf8Bom, ShiftJis };

// Takes --encoding VALUE or --encoding=VALUE (utf-8, utf-8-bom, shift_jis):
// whether `option` was it. Fails with a usage error on another value.
bool TakeEncodingOption(ArgumentReader& args, const QString& option, std::optional<QString>& inlineValue,
                        std::optional<OutputEncoding>& encoding);

// Standard output in the encoding asked for: a stream over `out`'s device
// that writes the UTF-8 it is given in `encoding`. `out` itself where none is
// asked for or `out` has no device (text in memory has no encoding).
class EncodedOutput {
public:
    EncodedOutput(QTextStream& out, std::optional<OutputEncoding> encoding);
    ~EncodedOutput();
    EncodedOutput(const EncodedOutput&) = delete;
    EncodedOutput& operator=(const EncodedOutput&) = delete;

    QTextStream& Stream() { return stream_ ? *stream_ : out_; }

private:
    QTextStream& out_;
    std::unique_ptr<QIODevice> device_;
    std::unique_ptr<QTextStream> stream_;
};
