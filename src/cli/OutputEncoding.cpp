/*
 * Lets a command write ordinary text while its output leaves in the encoding chosen by option. The
 * wrapper puts a second text stream, fixed to UTF-8, over a device that converts each piece and
 * passes it to the original device. That original device is borrowed, so it has to outlive the
 * wrapper.
 */
#include "OutputEncoding.h"

#include "Arguments.h"
#include "CommandError.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Writes what it is given, UTF-8, to `target` in the encoding: a BOM before
// the first bytes, or each piece turned into Shift_JIS (a character split
// between two pieces is held back until it is whole).
class TranscodingDevice : public QIODevice {
public:
    TranscodingDevice(QIODevice* target, OutputEncoding encoding) : target_(target), encoding_(encoding)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        QByteArray bytes;
        if (encoding_ == OutputEncoding::ShiftJis) {
            bytes = shiftJis_(utf8_(QByteArrayView(data, size)));
        } else {
            // The flag is set after the first piece whatever the encoding, so the BOM goes out
            // once at most.
            if (!bomWritten_ && encoding_ == OutputEncoding::Utf8Bom) bytes = QByteArrayLiteral("\xEF\xBB\xBF");
            bytes.append(data, size);
        }
        bomWritten_ = true;
        if (target_->write(bytes) != bytes.size()) return -1;
        // Reports the UTF-8 bytes taken in, not the bytes sent on: a first piece of 5 bytes writes
        // 8 with its BOM and still returns 5. Another number would look to the caller like a
        // partial write.
        return size;
    }

private:
    QIODevice* target_;
    OutputEncoding encoding_;
    bool bomWritten_ = false;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    QStringEncoder shiftJis_{"windows-31j"};
};

}  // namespace

bool TakeEncodingOption(ArgumentReader& args, const QString& option, std::optional<QString>& inlineValue,
                        std::optional<OutputEncoding>& encoding)
{
    if (option != QLatin1String("--encoding")) return false;
    const QString value = args.TakeValue(option, inlineValue);
    if (value == QLatin1String("utf-8"))
        encoding = OutputEncoding::Utf8;
    else if (value == QLatin1String("utf-8-bom"))
        encoding = OutputEncoding::Utf8Bom;
    else if (value == QLatin1String("shift_jis"))
        encoding = OutputEncoding::ShiftJis;
    else
        Fail(CliText::tr("--encoding is utf-8, utf-8-bom or shift_jis: '%1'").arg(value));
    return true;
}

EncodedOutput::EncodedOutput(QTextStream& out, std::optional<OutputEncoding> encoding) : out_(out)
{
    if (!encoding || !out.device()) return;
    // Text already waiting in the outer stream has to reach the device before what the new stream
    // writes.
    out.flush();
    device_ = std::make_unique<TranscodingDevice>(out.device(), *encoding);
    stream_ = std::make_unique<QTextStream>(device_.get());
    stream_->setEncoding(QStringConverter::Utf8);
}

EncodedOutput::~EncodedOutput()
{
    // Text still held is pushed through while the device exists; the stream is declared after the
    // device and is therefore destroyed before it.
    if (stream_) stream_->flush();
}
