// The windowed program's command line before any window, and where it finds
// its help.
#include "app/DataFolder.h"
#include "app/StartArguments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Qt's own options are taken out, together with a value in the next argument where the option has
// one. In {"-name", "-reverse", "-reverse"} the first -reverse is the value of -name and the
// second is an option itself, so nothing remains. An option whose value never comes is left in
// place.
TEST(StartArguments, QtOptionsAreLeftToQt)
{
    struct Row { const char* name; QStringList arguments; QStringList rest; };
    const Row rows[] = {
        {"nothing", {}, {}},
        {"a platform and its value", {"-platform", "offscreen", "a.khl"}, {"a.khl"}},
        {"two dashes as well", {"--platform", "xcb", "--version"}, {"--version"}},
        {"a value after =", {"-style=fusion", "--stylesheet=a.qss", "a.khl"}, {"a.khl"}},
        {"options without a value", {"-reverse", "--nograb", "a.khl"}, {"a.khl"}},
        {"ours and unknown ones stay", {"-h", "--open", "-"}, {"-h", "--open", "-"}},
        {"a value option at the end stays", {"-display"}, {"-display"}},
        {"after -- nothing is Qt's", {"--", "-platform", "x"}, {"--", "-platform", "x"}},
        {"only the option's own value goes", {"-name", "-reverse", "-reverse"}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(WithoutQtOptions(r.arguments), r.rest) << r.name;
}

// The environment of a start with no window system at all, in the language
// that LANG alone chooses.
QProcessEnvironment WithoutADisplay(const char* lang)
{
    // A copy for the child process; the environment of the test itself stays as it is. LC_ALL and
    // LC_MESSAGES take precedence over LANG, so they have to go for LANG to decide.
    // QT_QPA_PLATFORM goes too, since a test run on a machine without a screen may have set it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"}) environment.remove(name);
    environment.insert("LANG", lang);
    return environment;
}

// The built program with no window system at all: what it prints, where, and
// how it ends.
TEST(StartOptions, AnsweredWithoutADisplay)
{
    // Status 0 goes with an answer on stdout and 2 with a wrong command line, reported on stderr.
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        QString out;  // a prefix of stdout
        QString err;  // a piece of the one line on stderr; empty: no stderr
    };
    // The last row passes the bytes with which a terminal is told to change its title. They must
    // come back as the visible characters \x1b and \x07, so that printing the message does not
    // carry out the command.
    const Row rows[] = {
        {"help", {"--help"}, 0, "Usage: zendaly [FILE]\n", ""},
        {"short help", {"-h"}, 0, "Usage: zendaly [FILE]\n", ""},
        {"version", {"--version"}, 0, VersionText("zendaly"), ""},
        {"version after a Qt option", {"-platform", "xcb", "--version"}, 0, VersionText("zendaly"), ""},
        {"unknown option", {"--bogus"}, 2, "", "'--bogus'"},
        {"unknown after a Qt option", {"--style=fusion", "-x", "a.khl"}, 2, "", "'-x'"},
        {"two files", {"a.khl", "b.khl"}, 2, "", "one settings file"},
        {"an escape sequence shown escaped", {"-\x1b]0;title\x07"}, 2, "", "'-\\x1b]0;title\\x07'"},
    };
    const QProcessEnvironment environment = WithoutADisplay("C");
    for (const Row& r : rows) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(ZENDALY_PROGRAM, r.arguments);
        // Twenty seconds bound a program that hangs, for example because it went on to open a
        // window. The ASSERT ends the test there, since a program still running has no exit code
        // to compare.
        ASSERT_TRUE(program.waitForFinished(20000)) << r.name;
        // An exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << r.name;
        EXPECT_EQ(program.exitCode(), r.status) << r.name;
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Every string starts with the empty string, so an empty expectation needs its own branch:
        // it demands that nothing at all was printed.
        EXPECT_TRUE(r.out.isEmpty() ? out.isEmpty() : out.startsWith(r.out)) << r.name << ": " << out.toStdString();
        if (r.err.isEmpty()) {
            EXPECT_TRUE(err.isEmpty()) << r.name << ": " << err.toStdString();
        } else {
            EXPECT_TRUE(err.startsWith("zendaly: ") && err.contains(r.err)) << r.name << ": " << err.toStdString();
            // One newline in all, and the text ends with it: together with the next check this
            // proves a single complete line.
            EXPECT_EQ(err.count('\n'), 1) << r.name << ": " << err.toStdString();
            EXPECT_TRUE(err.endsWith('\n')) << r.name;
        }
    }
}

// The usage and the messages in Japanese under a Japanese locale, as
// zendaly-cli decides it; an answer that cannot be written is no success.
TEST(StartOptions, InTheLocalesLanguage)
{
    struct Row {
        const char* name;
        const char* lang;
        QStringList arguments;
        // Sends stdout to a device on which writing fails.
        bool toFullDisk;
        int status;
        QString out;  // a prefix of stdout
        QString err;  // a piece of stderr; empty: no stderr
    };
    const Row rows[] = {
        {"Japanese help", "ja_JP.UTF-8", {"--help"}, false, 0, QStringLiteral("使い方: zendaly [FILE]\n"), ""},
        {"Japanese short help", "ja_JP.UTF-8", {"-h"}, false, 0, QStringLiteral("使い方: zendaly [FILE]\n"), ""},
        {"Japanese error", "ja_JP.UTF-8", {"--bogus"}, false, 2, "", QStringLiteral("不明なオプションです: '--bogus'")},
        {"English help lists -h", "C", {"--help"}, false, 0, "Usage: zendaly [FILE]\n", ""},
        {"help to a full disk", "C", {"--help"}, true, 1, "", "cannot write the output"},
        {"version to a full disk", "ja_JP.UTF-8", {"--version"}, true, 1, "", QStringLiteral("出力を書き込めませんでした")},
    };
    for (const Row& r : rows) {
        QProcess program;
        program.setProcessEnvironment(WithoutADisplay(r.lang));
        // Every write to /dev/full fails for want of space on Linux. Output may sit in a buffer
        // until it is flushed, so the program has to notice a failure at that point as well to end
        // with status 1. Nothing reaches the pipe, hence the empty expected output in those rows.
        if (r.toFullDisk) program.setStandardOutputFile("/dev/full");
        program.start(ZENDALY_PROGRAM, r.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << r.name;
        EXPECT_EQ(program.exitCode(), r.status) << r.name;
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(r.out.isEmpty() ? out.isEmpty() : out.startsWith(r.out)) << r.name << ": " << out.toStdString();
        EXPECT_TRUE(r.err.isEmpty() ? err.isEmpty() : err.contains(r.err)) << r.name << ": " << err.toStdString();
        // The option list comes after the first line, which is all the prefix covers. Rows with -h
        // and the row with the full disk are left out.
        if (r.arguments == QStringList{"--help"} && !r.toFullDisk) EXPECT_TRUE(out.contains("-h, --help")) << r.name;
    }
}

// Started over ssh or from cron: a line in the user's language and status
// 1, not Qt's abort.
TEST(StartOptions, WithoutADisplayItSaysSo)
{
    // Even without arguments or with a file to open the program must end by itself. The row with
    // -platform xcb names a display server outright and gets the same message.
    struct Row { const char* lang; QStringList arguments; QString err; };
    const Row rows[] = {
        {"C", {}, "no display is available"},
        {"ja_JP.UTF-8", {"a.khl"}, QStringLiteral("画面（ディスプレイ）がありません")},
        {"C", {"-platform", "xcb"}, "no display is available"},
    };
    for (const Row& r : rows) {
        QProcess program;
        program.setProcessEnvironment(WithoutADisplay(r.lang));
        program.start(ZENDALY_PROGRAM, r.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << r.lang;
        // Qt aborts when it cannot load a platform, and that would show up here as a crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << r.lang;
        // Status 1, and not the 2 of a wrong command line: the arguments were in order.
        EXPECT_EQ(program.exitCode(), 1) << r.lang;
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(err.startsWith("zendaly: ") && err.contains(r.err)) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    }
}

// Which start-ups need a display server that is not there.
TEST(StartArguments, ADisplayIsMissingOnlyWhereQtWouldNeedOne)
{
    // The environment is written as NAME=value strings, and the function under test gets it as an
    // argument, so no process is started.
    struct Row { const char* name; QStringList arguments; QStringList environment; bool missing; };
    // A list in QT_QPA_PLATFORM counts as lacking a display only if no entry can do without one:
    // "wayland;xcb" does, "wayland;offscreen" does not. The command line outranks the environment
    // in both directions, as the last two rows show.
    const Row rows[] = {
        {"nothing set", {}, {}, true},
        {"X11", {}, {"DISPLAY=:0"}, false},
        {"Wayland", {}, {"WAYLAND_DISPLAY=wayland-0"}, false},
        {"-display", {"-display", ":1"}, {}, false},
        {"offscreen", {}, {"QT_QPA_PLATFORM=offscreen"}, false},
        {"xcb asked", {}, {"QT_QPA_PLATFORM=xcb"}, true},
        {"a list of display servers", {}, {"QT_QPA_PLATFORM=wayland;xcb"}, true},
        {"a list ending in one without", {}, {"QT_QPA_PLATFORM=wayland;offscreen"}, false},
        {"-platform over the environment", {"-platform", "vnc"}, {"QT_QPA_PLATFORM=xcb"}, false},
        {"--platform=", {"--platform=xcb"}, {"QT_QPA_PLATFORM=offscreen"}, true},
    };
    for (const Row& r : rows) {
        // Starts out empty and inherits nothing, so the display of the machine running the test
        // has no influence.
        QProcessEnvironment environment;
        // The name is the text before the first '='. The value is all the rest, so one that
        // contains '=' itself would stay whole.
        for (const QString& pair : r.environment) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        EXPECT_EQ(DisplayMissing(r.arguments, environment), r.missing) << r.name;
    }
}

TEST(DataFolder, BesideTheProgramInABuildTreeElseInstalled)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("usr/bin"));
    const QString bin = root.filePath("usr/bin");
    const QString installed = root.filePath("usr/share/zendaly");
    // The second argument is relative to the program's folder: usr/bin and ../share/zendaly give
    // usr/share/zendaly, without the dots. That folder is never created here, so the answer rests
    // on what lies beside the program and not on whether the installed folder exists.
    EXPECT_EQ(DataFolderFor(bin, "../share/zendaly"), installed) << "nothing beside the program";

    struct Row { const char* name; QString file; };
    const Row rows[] = {{"the compiled help", "zendaly.chm"}, {"the pages", "help/index.html"}};
    for (const Row& r : rows) {
        // mkpath also succeeds when the folder is already there, as it is in the second round.
        ASSERT_TRUE(QDir(bin).mkpath("help"));
        QFile file(bin + "/" + r.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << r.name;
        file.close();
        EXPECT_EQ(DataFolderFor(bin, "../share/zendaly"), bin) << r.name;
        ASSERT_TRUE(file.remove()) << r.name;
        // The folder help is still there, but empty. A folder alone must not be taken for the
        // help, only the file in it.
        EXPECT_EQ(DataFolderFor(bin, "../share/zendaly"), installed) << r.name << " gone";
    }
}

}  // namespace
