/*
 * Checks in which language the command line speaks and what its help pages contain. Tests that
 * depend on the locale start the built program through QProcess with a controlled environment,
 * since the locale variables belong to a process; the rule that reads them is also tested directly
 * through IsJapaneseLocale. The tests of the help's contents go through Cli and expect the English
 * text. CommandNames drives the loops over the help pages, and the translation source file is read
 * as XML to find texts without Japanese.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"
#include "cli/Language.h"
#include "settings/Wording.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The program itself, under the locale variables given (the others unset).
CliRun RunProgram(const QStringList& arguments, const QList<std::pair<QString, QString>>& locale)
{
    // Starts from the machine's environment, so that the program finds its libraries and paths,
    // then drops the four locale variables before setting the given ones. A LC_ALL left over from
    // the machine would otherwise override the LANG of a row.
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.remove(name);
    for (const auto& [name, value] : locale) environment.insert(name, value);
    cli.setProcessEnvironment(environment);
    cli.start(ZENDALY_CLI, arguments);
    // A program that doesn't start or doesn't end within a minute gives status -1 and empty texts,
    // which fails the caller's checks instead of hanging the run.
    if (!cli.waitForFinished(60000)) return {-1, {}, {}};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

// A command added here is covered by the translation, width and own-help tests. The names are used
// both as the argument and to find a synopsis by "  zendaly-cli NAME ", so they must be spelled as
// the help prints them.
const QStringList CommandNames{"holidays", "count", "date", "calendar", "ics", "show", "convert"};

// The first variable that isn't empty decides, in the order LC_ALL, LC_MESSAGES, LANG, and a later
// one can't bring Japanese back: C in LC_ALL wins over ja_JP.UTF-8 in LANG. The interface language
// is asked when all three are empty. The language code must be "ja" as a whole, with or without a
// territory or encoding, so jam_JM and jam-JM are not Japanese.
TEST(CommandLineLanguage, TheLocaleForMessagesChoosesJapanese)
{
    struct Row { const char* lcAll; const char* lcMessages; const char* lang; const char* userInterface; bool japanese; };
    const Row rows[] = {
        {"", "", "ja_JP.UTF-8", "", true},
        {"", "", "ja_JP.eucJP", "", true},
        {"", "", "ja", "", true},
        {"", "", "C", "", false},
        {"", "", "en_US.UTF-8", "", false},
        {"", "", "jam_JM", "", false},
        {"", "", "", "", false},
        {"C", "", "ja_JP.UTF-8", "", false},
        {"", "C.UTF-8", "ja_JP.UTF-8", "", false},
        {"", "ja_JP.UTF-8", "C", "", true},
        {"ja_JP.UTF-8", "C", "C", "", true},
        // The user's interface language, where no variable is set (Windows).
        {"", "", "", "ja-JP", true},
        {"", "", "", "ja", true},
        {"", "", "", "en-US", false},
        {"", "", "", "jam-JM", false},
        // The variables stay an override of it.
        {"", "", "C", "ja-JP", false},
        {"", "", "en_US.UTF-8", "ja-JP", false},
        {"", "", "ja_JP.UTF-8", "en-US", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsJapaneseLocale(r.lcAll, r.lcMessages, r.lang, r.userInterface), r.japanese)
            << r.lcAll << '|' << r.lcMessages << '|' << r.lang << '|' << r.userInterface;
}

// Help, usage errors and messages in the locale's language; the words
// shared with the windows stay theirs under every locale.
TEST(CommandLineLanguage, JapaneseUnderAJapaneseLocaleEnglishOtherwise)
{
    QTemporaryDir dir;
    // The path is never created, so the show rows meet a file that doesn't exist.
    const QString missing = dir.filePath("none.khl");
    using Locale = QList<std::pair<QString, QString>>;
    const Locale japanese{{"LANG", "ja_JP.UTF-8"}}, c{{"LANG", "C"}};
    // `out` is the beginning of the standard output, or empty if nothing may be printed there.
    // `err` lists parts that must all occur in the error text, and an empty list means that the
    // error text must be empty.
    struct Row { QStringList args; Locale locale; int status; QString out; QStringList err; };
    // The missing file's message is Japanese under both locales, being one of the words shared
    // with the windows. The rows with two variables check that LC_ALL and LC_MESSAGES override
    // LANG in the running program too. Excluding weekdays 1 to 7 leaves no day to count, which is
    // an error rather than an endless walk.
    const Row rows[] = {
        {{"--help"}, japanese, 0, QStringLiteral("使い方:\n  zendaly-cli holidays"), {}},
        {{"--help"}, c, 0, "Usage:\n  zendaly-cli holidays", {}},
        {{"count", "--help"}, japanese, 0, QStringLiteral("使い方:\n  zendaly-cli count FROM TO"), {}},
        {{"count", "--help"}, c, 0, "Usage:\n  zendaly-cli count FROM TO", {}},
        {{"count", "2009-02-30", "2009-03-01"}, japanese, 2, "",
         {QStringLiteral("zendaly-cli: その年にない日です: '2009-02-30'\n"),
          QStringLiteral("'zendaly-cli count --help' で使い方を表示します。\n")}},
        {{"count", "2009-02-30", "2009-03-01"}, c, 2, "",
         {"zendaly-cli: no such day in that year: '2009-02-30'\n", "Try 'zendaly-cli count --help'.\n"}},
        {{"sum", "1"}, japanese, 2, "",
         {QStringLiteral("不明なコマンドです: 'sum'"), QStringLiteral("'zendaly-cli --help' で使い方を表示します。")}},
        {{"date", "2009-02-01", "1", "--weekdays", "1,2,3,4,5,6,7"}, japanese, 2, "", {QStringLiteral("数える日がありません")}},
        {{"date", "2027-01-29", "-3", "--unit", "months", "--period"}, japanese, 2, "",
         {QStringLiteral("N に負の数は使えません（'-3'）")}},
        {{"date", "2027-01-29", "-3", "--unit", "months", "--period"}, c, 2, "", {"N must not be negative ('-3')"}},
        {{"show", missing}, japanese, 2, "", {QStringLiteral("ファイルがありません！ '%1'\n").arg(missing)}},
        {{"show", missing}, c, 2, "", {QStringLiteral("ファイルがありません！ '%1'\n").arg(missing)}},
        {{"count", "2009-02-30", "2009-03-01"}, {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, 2, "", {"no such day"}},
        {{"count", "2009-02-30", "2009-03-01"}, {{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, 2, "",
         {QStringLiteral("その年にない日です")}},
        // Unknown options, long and short, whichever command reads them.
        {{"count", "2009-02-01", "2009-03-01", "--bogus"}, japanese, 2, "",
         {QStringLiteral("不明なオプションです: '--bogus'"), QStringLiteral("'zendaly-cli count --help' で")}},
        {{"date", "2009-02-01", "1", "--bogus"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '--bogus'")}},
        {{"calendar", "2009", "--bogus"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '--bogus'")}},
        {{"ics", "2009-02-01", "2009-03-01", "--bogus"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '--bogus'")}},
        {{"count", "--batch", "-", "--bogus"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '--bogus'")}},
        {{"count", "-x", "2009-02-01", "2009-03-01"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '-x'")}},
        {{"-x"}, japanese, 2, "", {QStringLiteral("不明なオプションです: '-x'"), QStringLiteral("'zendaly-cli --help' で")}},
        {{"count", "-x", "2009-02-01", "2009-03-01"}, c, 2, "", {"unknown option: '-x'", "Try 'zendaly-cli count --help'."}},
    };
    for (const Row& r : rows) {
        const CliRun run = RunProgram(r.args, r.locale);
        // Reads the first variable of the row, so a row must set at least one. For rows with two
        // the label shows the LANG value, not the one that decides.
        const std::string what = (r.args.join(' ') + " under " + r.locale.first().second).toStdString();
        EXPECT_EQ(run.status, r.status) << what << run.err.toStdString();
        if (r.out.isEmpty())
            EXPECT_TRUE(run.out.isEmpty()) << what << '\n' << run.out.toStdString();
        else
            EXPECT_TRUE(run.out.startsWith(r.out)) << what << '\n' << run.out.toStdString();
        for (const QString& part : r.err) EXPECT_TRUE(run.err.contains(part)) << what << '\n' << run.err.toStdString();
        if (r.err.isEmpty()) EXPECT_TRUE(run.err.isEmpty()) << what;
    }
}

// A write that fails is told in one language: the window's words under a
// Japanese locale, the system's reason in English otherwise.
TEST(CommandLineLanguage, AFailedWriteIsToldInOneLanguage)
{
    // The ranges cover hiragana, katakana and the common kanji; one such character marks a text as
    // Japanese.
    static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
    struct Row { const char* locale; QString message; bool japaneseText; };
    // The C row fixes the system's reason to the end of the line. The en_US row leaves the reason
    // open and relies on the character check to keep Japanese out of it.
    const Row rows[] = {
        {"ja_JP.UTF-8", QStringLiteral("zendaly-cli: 出力を書き込めませんでした。 ") + Wording::DiskFull, true},
        {"C", QStringLiteral("zendaly-cli: cannot write the output: No space left on device\n"), false},
        {"en_US.UTF-8", QStringLiteral("zendaly-cli: cannot write the output: "), false},
    };
    for (const Row& r : rows) {
        QProcess cli;
        // Sets up the process itself instead of calling RunProgram, because the standard output
        // has to be redirected before the start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.remove(name);
        environment.insert("LANG", r.locale);
        cli.setProcessEnvironment(environment);
        // Linux's /dev/full accepts being opened and fails each write as if the disk were full, so
        // the error appears without filling a real one.
        cli.setStandardOutputFile("/dev/full");
        cli.start(ZENDALY_CLI, {"holidays", "2009"});
        ASSERT_TRUE(cli.waitForFinished(60000)) << r.locale;
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // A failed write exits with 1, unlike the wrong arguments above, which exit with 2.
        EXPECT_EQ(cli.exitCode(), 1) << r.locale;
        EXPECT_TRUE(err.startsWith(r.message)) << r.locale << ": " << err.toStdString();
        EXPECT_EQ(japanese.match(err).hasMatch(), r.japaneseText) << r.locale << ": " << err.toStdString();
    }
}

// Under a Japanese locale no line of English help is left but the synopses,
// and those carry no English words between their brackets.
TEST(CommandLineLanguage, EveryHelpPageIsTranslated)
{
    // Finds placeholders of two lowercase words, such as [count options], that a translated
    // synopsis must not keep.
    static const QRegularExpression englishPhrase("\\[[a-z]+ [a-z]+\\]");
    // A long synopsis goes on in lines that are indented and open with a bracket; they count as
    // synopsis too.
    static const QRegularExpression continuation("^ +\\[");
    for (const QString& command : QStringList{"--help"} + CommandNames) {
        const QStringList args = command == "--help" ? QStringList{"--help"} : QStringList{command, "--help"};
        // The English page serves as the measure: a Japanese line that also stands there word for
        // word was not translated.
        const QStringList english = RunProgram(args, {{"LANG", "C"}}).out.split('\n', Qt::SkipEmptyParts);
        const QStringList japanese = RunProgram(args, {{"LANG", "ja_JP.UTF-8"}}).out.split('\n', Qt::SkipEmptyParts);
        // An empty page, as from a run that timed out, would let the loop below pass without
        // checking anything.
        ASSERT_FALSE(japanese.isEmpty()) << command.toStdString();
        for (const QString& line : japanese) {
            const bool synopsis = line.startsWith("  zendaly-cli ") || continuation.match(line).hasMatch();
            // Synopses may be the same in both languages, as "zendaly-cli count FROM TO" is; other
            // lines may not. The check for English placeholders below applies to synopses as well.
            EXPECT_TRUE(synopsis || !english.contains(line)) << command.toStdString() << ": " << line.toStdString();
            EXPECT_FALSE(englishPhrase.match(line).hasMatch()) << command.toStdString() << ": " << line.toStdString();
        }
    }
}

// A terminal of 80 columns shows every help line whole, a wide (CJK) character taking two.
TEST(CommandLineLanguage, EveryHelpLineFitsEightyColumns)
{
    // Adds up columns per UTF-16 unit, two for the listed East Asian ranges and one otherwise. A
    // character beyond U+FFFF comes as two surrogates of one column each and so also counts as
    // two.
    const auto columns = [](const QString& line) {
        int width = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                              (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                              (u >= 0xFFE0 && u <= 0xFFE6);
            width += wide ? 2 : 1;
        }
        return width;
    };
    // Checks the measure before it is used: 5 for 12/29, 2 for the wave dash, 3 for 1/3, 4 for the
    // two full-width brackets and 4 for the two kanji make 18.
    EXPECT_EQ(columns(QStringLiteral("12/29〜1/3（土日）")), 18);
    for (const QString& command : QStringList{"--help"} + CommandNames + QStringList{"ics"}) {
        const QStringList args = command == "--help" ? QStringList{"--help"} : QStringList{command, "--help"};
        for (const char* locale : {"C", "ja_JP.UTF-8"}) {
            const QStringList lines = RunProgram(args, {{"LANG", locale}}).out.split('\n');
            // Splitting an empty output still gives one empty line, which would pass the width
            // check; asking for more than three lines catches a run that failed.
            ASSERT_GT(lines.size(), 3) << command.toStdString() << ' ' << locale;
            for (const QString& line : lines)
                EXPECT_LE(columns(line), 80) << command.toStdString() << ' ' << locale << ": " << line.toStdString();
        }
    }
}

// Every text marked for translation has its Japanese: lupdate leaves a new
// one "unfinished", and the program would then print it in English.
TEST(CommandLineLanguage, TheTranslationIsFinished)
{
    QFile ts(QStringLiteral(ZENDALY_CLI_TS));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    int messages = 0;
    while (!xml.atEnd()) {
        // readNext moves on by one token each time round, so everything but the start of a
        // translation element is passed over here.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("translation")) continue;
        ++messages;
        // A finished translation has no type attribute, so any value is reported with its line.
        // The attributes have to be read before readElementText, which moves the reader to the end
        // of the element.
        EXPECT_TRUE(xml.attributes().value("type").isEmpty()) << xml.lineNumber();
        EXPECT_FALSE(xml.readElementText().isEmpty()) << xml.lineNumber();
    }
    // A parse error also ends the loop, so without this check a damaged file would pass with the
    // entries read up to there.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Guards against a file that is well formed but nearly empty, for which the loop would have
    // had little to check.
    EXPECT_GT(messages, 50);
}

// A command's help is its own part of the whole; --help after "--" is an operand.
TEST(CommandLineHelp, EachCommandHasItsOwnHelp)
{
    const QString whole = Cli({"--help"}).out;
    for (const QString& command : CommandNames) {
        // The short and the long option, and an operand that would be wrong for the command:
        // asking for help wins over checking the operands.
        for (const QStringList& args : {QStringList{command, "--help"}, QStringList{command, "-h"}, QStringList{command, "x", "--help"}}) {
            const CliRun run = Cli(args);
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.err.isEmpty());
            EXPECT_TRUE(run.out.startsWith("Usage:\n  zendaly-cli " + command + ' ')) << run.out.toStdString();
            EXPECT_LT(run.out.size(), whole.size());
            // The page holds the synopsis of its own command and of no other. The space after the
            // name keeps a longer name from matching.
            for (const QString& other : CommandNames)
                EXPECT_EQ(run.out.contains("  zendaly-cli " + other + ' '), other == command) << args.join(' ').toStdString();
            // The page may add no wording of its own: each of its lines has to occur in the whole
            // help, so the two can't drift apart.
            for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
                EXPECT_TRUE(whole.contains(line)) << line.toStdString();
        }
    }
    // `has` must occur in the page and `lacks` must not, so a row shows both that a part was kept
    // and that one belonging elsewhere was cut. The spaces around "  --list " tie the match to the
    // option's own entry rather than to a mention in the running text.
    struct Row { QStringList args; const char* has; const char* lacks; };
    const Row rows[] = {
        {{"count", "--help"}, "  --list ", "--start-month"},
        {{"count", "--help"}, "  --settings FILE", "holidays --compare FILE compares"},
        {{"date", "--help"}, "date prints the N-th counted day", "  --label "},
        {{"calendar", "--help"}, "calendar gives the twelve months", "date prints"},
        {{"holidays", "--help"}, "holidays --compare FILE compares", "  --weekdays"},
        {{"show", "--help"}, "  --era ", "  --weekdays"},
        {{"convert", "--help"}, "convert rewrites", "  --era "},
        {{"holidays", "--help"}, "  zendaly-cli holidays --ics FIRST_YEAR", "  zendaly-cli ics "},
        {{"ics", "--help"}, "[-o FILE | --output FILE]", "  zendaly-cli holidays "},
        {{"calendar", "--help"}, "[--title TEXT]] [--monday-first]", "--output"},
        {{"--help"}, "  zendaly-cli --version | --help\n", "[count options]]"},
        {{"--help"}, "stay in Japanese under C and en_US too", "lines are no date"},
    };
    for (const Row& r : rows) {
        const QString out = Cli(r.args).out;
        EXPECT_TRUE(out.contains(r.has)) << r.args.join(' ').toStdString() << ": " << r.has;
        EXPECT_FALSE(out.contains(r.lacks)) << r.args.join(' ').toStdString() << ": " << r.lacks;
    }
    // An unknown command with --help gets the whole help instead of an error, and a leading --help
    // ignores the command after it. The whole page therefore has to say how to reach the single
    // ones, which the last check looks for.
    EXPECT_EQ(Cli({"nosuch", "--help"}).out, whole);
    EXPECT_EQ(Cli({"--help", "count"}).out, whole);
    EXPECT_TRUE(whole.contains("zendaly-cli COMMAND --help"));
}

}  // namespace
