/*
 * Turns the command line into a start request and supplies the texts printed when no window opens.
 * ArgumentsOf decodes the arguments, WithoutQtOptions drops those meant for Qt, and
 * ReadStartArguments interprets what is left, treating a remaining option it does not know as an
 * error. DisplayMissing looks for Qt's own options, so it needs the list from before they are
 * dropped.
 */
#include "StartArguments.h"

#include "Version.h"
#include "files/FileAccess.h"
#include "platform/Platform.h"
#include "settings/EscapedText.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

#ifndef Q_OS_WIN
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

QStringList ArgumentsOf(int argc, char* argv[])
{
    // The platform's own list wins when there is one; otherwise argv is decoded from index 1, past
    // the program name.
    if (auto native = NativeArguments(argc, argv)) return *native;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    return arguments;
}

QString AbsoluteFileName(const QString& name)
{
#ifdef Q_OS_WIN
    return QFileInfo(name).absoluteFilePath();
#else
    // An absolute name is returned unchanged. A relative one is joined to the folder without
    // cleaning, so ../a.khl in /home/u gives /home/u/../a.khl.
    if (name.startsWith(QLatin1Char('/'))) return name;
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        // ERANGE means the buffer was too small, so it doubles from 4096 bytes up to 2 MiB at
        // most. Another error, such as a deleted working folder, leaves the answer to Qt.
        if (errno != ERANGE || folder.size() > (1u << 20)) return QFileInfo(name).absoluteFilePath();
        folder.resize(folder.size() * 2);
    }
    // Decoded like the arguments in ArgumentsOf, so both parts of the name follow the same rule.
    QString absolute = DecodeFileName(QByteArray(folder.data()));
    // The root folder already ends in a slash.
    if (!absolute.endsWith(QLatin1Char('/'))) absolute += QLatin1Char('/');
    return absolute + name;
#endif
}

// The first --version, --help or unknown option decides the result at once, before the files are
// counted: a.khl b.khl --version still asks for the version. A lone dash counts as a file name,
// and so does -x.khl after "--".
StartRequest ReadStartArguments(const QStringList& arguments, bool japanese)
{
    StartRequest request;
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument == QLatin1String("--version")) {
            return {StartRequest::Version, {}, {}};
        } else if (!optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            return {StartRequest::Help, {}, {}};
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return {StartRequest::Error, {}, (japanese ? u"不明なオプションです: '%1'"_s : u"unknown option: '%1'"_s).arg(argument)};
        } else if (argument.startsWith(QLatin1String("file:"))) {
            // Desktops that hand over URLs instead of paths.
            files << QUrl(argument).toLocalFile();
        } else {
            files << argument;
        }
    }
    if (files.size() > 1)
        return {StartRequest::Error, {}, japanese ? u"設定ファイルは一度に一つです"_s : u"one settings file at a time"_s};
    // An empty argument ends up here, as does a file: URL from which toLocalFile() gets no path.
    if (files.size() == 1 && files[0].isEmpty())
        return {StartRequest::Error, {}, (japanese ? u"ファイル名ではありません: '%1'"_s : u"not a file name: '%1'"_s).arg(arguments.last())};
    if (!files.isEmpty()) request.fileName = files[0];
    return request;
}

// For example, --platform xcb a.khl becomes a.khl, and -platform=xcb is dropped as one argument.
QStringList WithoutQtOptions(const QStringList& arguments)
{
    // What QGuiApplication, QApplication and the X11 plugin read; Qt takes
    // each with one dash or two.
    static const QStringList withValue = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "style", "stylesheet",
        "session", "qmljsdebugger"};
    static const QStringList alone = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The marker itself is kept, as ReadStartArguments needs it to take the names after it as
        // files.
        if (argument == QLatin1String("--")) {
            rest << arguments.mid(i);
            break;
        }
        QString name = argument;
        // Two dashes are cut to one, so that both spellings meet the same tests below.
        if (name.startsWith(QLatin1String("--"))) name.remove(0, 1);
        if (!name.startsWith(QLatin1Char('-'))) {
            rest << argument;
            continue;
        }
        name.remove(0, 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && withValue.contains(name.left(equals))) continue;
        if (alone.contains(name)) continue;
        // With no value after it, the option stays in the list and ReadStartArguments reports it
        // as unknown.
        if (withValue.contains(name) && i + 1 < arguments.size()) {
            ++i;  // and its value
            continue;
        }
        rest << argument;
    }
    return rest;
}

QString StartUsage(bool japanese)
{
    if (japanese)
        return QStringLiteral(
            "使い方: zendaly [FILE]\n"
            "ゼンダリを起動し、設定ファイル FILE（khl または khg）を「開く」と同じように\n"
            "開きます。\n"
            "  --version  バージョンを表示して終了します\n"
            "  -h, --help この使い方を表示して終了します\n"
            "  --         これ以降の引数をファイル名として扱います\n");
    return QStringLiteral(
        "Usage: zendaly [FILE]\n"
        "Starts ゼンダリ and opens FILE, a settings file (khl or khg), as 開く does.\n"
        "  --version  print the version and exit\n"
        "  -h, --help print this text and exit\n"
        "  --         take the arguments after it as file names\n");
}

// The texts for the terminal end in their own newline, so a caller can write them as they are.
QString VersionText(const QString& program)
{
    return QStringLiteral("%1 %2\n").arg(program, QLatin1String(ZendalyVersion));
}

QString StartErrorText(const QString& message, bool japanese)
{
    // The message quotes the arguments, which may hold escape sequences.
    return (japanese ? u"zendaly: %1（'zendaly --help' で使い方を表示します）\n"_s : u"zendaly: %1 (try 'zendaly --help')\n"_s)
        .arg(EscapedText(message));
}

namespace {

// The value of a Qt option that takes one (`-platform xcb`, `--platform=xcb`).
std::optional<QString> QtOptionValue(const QStringList& arguments, QLatin1StringView option)
{
    // The first match wins, and the search stops at "--", as in WithoutQtOptions.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        QStringView name(argument);
        if (name.startsWith(QLatin1String("--"))) name = name.mid(1);
        if (!name.startsWith(QLatin1Char('-'))) continue;
        name = name.mid(1);
        if (name == option && i + 1 < arguments.size()) return arguments[i + 1];
        // The equals sign must follow directly, so platformtheme=x is not read as a value of
        // platform.
        if (name.startsWith(option) && name.mid(option.size()).startsWith(QLatin1Char('=')))
            return name.mid(option.size() + 1).toString();
    }
    return std::nullopt;
}

}  // namespace

bool DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() || QtOptionValue(arguments, "display"_L1))
        return false;
    // The command line overrides the environment variable, as in Qt.
    const QString platforms =
        QtOptionValue(arguments, "platform"_L1).value_or(environment.value(QStringLiteral("QT_QPA_PLATFORM")));
    // Qt tries the names of a list in turn: one without a display server
    // (offscreen, vnc, eglfs, …) is enough.
    for (const QString& platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Parameters after the colon are cut off: offscreen:a=b is compared as offscreen. In
        // xcb;offscreen the second name ends the loop with false.
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland"))) return false;
    }
    // Reached when each platform named needs a display server, or when none is named.
    return true;
#else
    Q_UNUSED(arguments);
    Q_UNUSED(environment);
    return false;
#endif
}

// Suits the case where DisplayMissing is true, since that requires both variables to be unset or
// empty.
QString NoDisplayText(bool japanese)
{
    return japanese ? u"zendaly: 画面（ディスプレイ）がありません。デスクトップで起動してください"
                      u"（DISPLAY も WAYLAND_DISPLAY も設定されていません）\n"_s
                    : u"zendaly: no display is available; start it on a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"_s;
}
