// --encoding: the listings and the batch answers byte for byte in UTF-8,
// UTF-8 with a BOM and Shift_JIS, as a file receives them.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct BytesOut {
    int status;
    QByteArray out;
};

BytesOut RunIntoFile(const QStringList& arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    BytesOut run{RunCommandLine(arguments, out, err), {}};
    std::rewind(out);
    char piece[65536];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, out)) > 0;) run.out.append(piece, qsizetype(got));
    std::fclose(out);
    std::fclose(err);
    return run;
}

const QByteArray Bom("\xEF\xBB\xBF");

QByteArray ShiftJis(const QString& text) { return QStringEncoder("windows-31j").encode(text); }

class OutputEncoding : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("in%1.csv").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    int files = 0;
};

// The listings: UTF-8 as before, and the same text with a BOM or in Shift_JIS.
TEST_F(OutputEncoding, ListingsInEachEncoding)
{
    // 元日 in Shift_JIS is 8C B3 93 FA.
    const QByteArray utf8 = QStringLiteral("2027-01-01\t元日\n").toUtf8();
    struct Row { QStringList args; const char* encoding; QByteArray out; };
    const Row rows[] = {
        {{"holidays", "2027", "--names"}, nullptr, utf8},
        {{"holidays", "2027", "--names"}, "utf-8", utf8},
        {{"holidays", "2027", "--names"}, "utf-8-bom", Bom + utf8},
        {{"holidays", "2027", "--names"}, "shift_jis", QByteArray("2027-01-01\t\x8C\xB3\x93\xFA\n")},
        {{"holidays", "2027", "--era"}, "shift_jis", ShiftJis(QStringLiteral("令和9年1月1日\n"))},
        {{"count", "2026-12-31", "2027-01-01", "--holidays", "--list"}, "utf-8-bom", Bom + utf8},
        {{"count", "2026-12-31", "2027-01-01", "--holidays", "--list"}, "shift_jis",
         QByteArray("2027-01-01\t\x8C\xB3\x93\xFA\n")},
        // Nothing to list: no BOM either.
        {{"count", "2027-01-04", "2027-01-05", "--holidays", "--list"}, "utf-8-bom", {}},
    };
    for (const Row& r : rows) {
        QStringList args = r.args;
        if (r.encoding) args << "--encoding" << r.encoding;
        const BytesOut run = RunIntoFile(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        // holidays lists the whole year: its first line is compared.
        if (r.args.first() == QLatin1String("holidays"))
            EXPECT_TRUE(run.out.startsWith(r.out)) << args.join(' ').toStdString() << ": " << run.out.left(40).toHex(' ').toStdString();
        else
            EXPECT_EQ(run.out, r.out) << args.join(' ').toStdString();
    }
}

// A long listing reaches the file in many pieces; none splits a character.
TEST_F(OutputEncoding, ALongListingInShiftJisIsTheWholeText)
{
    const BytesOut utf8 = RunIntoFile({"holidays", "1955", "9999", "--names"});
    const BytesOut shiftJis = RunIntoFile({"holidays", "1955", "9999", "--names", "--encoding=shift_jis"});
    ASSERT_GT(utf8.out.size(), 1 << 18);
    EXPECT_EQ(shiftJis.out, ShiftJis(QString::fromUtf8(utf8.out)));
}

// The batch answers in their input's encoding by default, in the one asked
// for with --encoding: the echoed lines too, a BOM of the input dropped or
// one added.
TEST_F(OutputEncoding, BatchAnswersInTheEncodingAskedFor)
{
    const QString in = QStringLiteral("開始,終了\r\n2027年1月1日,2027-01-31\r\n");
    const QString out = QStringLiteral("開始,終了,日数\r\n2027年1月1日,2027-01-31,30\r\n");
    struct Row { QByteArray in; const char* encoding; QByteArray out; };
    const Row rows[] = {
        {ShiftJis(in), nullptr, ShiftJis(out)},
        {Bom + in.toUtf8(), nullptr, Bom + out.toUtf8()},
        {ShiftJis(in), "utf-8", out.toUtf8()},
        {ShiftJis(in), "utf-8-bom", Bom + out.toUtf8()},
        {Bom + in.toUtf8(), "utf-8", out.toUtf8()},
        {Bom + in.toUtf8(), "utf-8-bom", Bom + out.toUtf8()},
        {in.toUtf8(), "shift_jis", ShiftJis(out)},
        {Bom + in.toUtf8(), "shift_jis", ShiftJis(out)},
        {QByteArray("2027-01-01,2027-01-31\n"), "utf-8-bom", Bom + "2027-01-01,2027-01-31,30\n"},
    };
    for (const Row& r : rows) {
        QStringList args{"count", "--batch", Write(r.in)};
        if (r.encoding) args << "--encoding" << r.encoding;
        const BytesOut run = RunIntoFile(args);
        EXPECT_EQ(run.status, 0) << r.encoding;
        EXPECT_EQ(run.out.toHex(' ').toStdString(), r.out.toHex(' ').toStdString()) << (r.encoding ? r.encoding : "-");
    }
    // date --batch with era answers.
    const BytesOut date = RunIntoFile({"date", "--batch", Write(QByteArray("2027-04-01,1\n")), "--era", "--encoding",
                                       "shift_jis"});
    EXPECT_EQ(date.out, ShiftJis(QStringLiteral("2027-04-01,1,令和9年4月2日\n")));
}

TEST_F(OutputEncoding, OtherEncodingsAndOtherOutputsAreRefused)
{
    const QString batch = Write("2027-01-01,2027-01-31\n");
    const QStringList refused[] = {
        {"holidays", "2027", "--encoding", "latin1"},
        {"holidays", "2027", "--encoding", "UTF8"},
        {"holidays", "2027", "--encoding"},
        {"count", "2027-01-01", "2027-01-31", "--encoding", "utf-8"},
        {"date", "2027-01-01", "1", "--encoding", "utf-8"},
        {"holidays", "2027", "--ics", "--encoding", "utf-8"},
        {"count", "--batch", batch, "--encoding", "cp932"},
    };
    for (const QStringList& args : refused) {
        const BytesOut run = RunIntoFile(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
    }
}

}  // namespace
