#include "StartArguments.h"

#include "Version.h"
#include "files/FileAccess.h"
#include "platform/Platform.h"
#include "settings/EscapedText.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

#ifndef Q_OS_WIN
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

QStringList ArgumentsOf(int argc, char* argv[])
{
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
    if (name.startsWith(QLatin1Char('/'))) return name;
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE || folder.size() > (1u << 20)) return QFileInfo(name).absoluteFilePath();
        folder.resize(folder.size() * 2);
    }
    QString absolute = DecodeFileName(QByteArray(folder.data()));
    if (!absolute.endsWith(QLatin1Char('/'))) absolute += QLatin1Char('/');
    return absolute + name;
#endif
}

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
    if (files.size() == 1 && files[0].isEmpty())
        return {StartRequest::Error, {}, (japanese ? u"ファイル名ではありません: '%1'"_s : u"not a file name: '%1'"_s).arg(arguments.last())};
    if (!files.isEmpty()) request.fileName = files[0];
    return request;
}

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
        if (argument == QLatin1String("--")) {
            rest << arguments.mid(i);
            break;
        }
        QString name = argument;
        if (name.startsWith(QLatin1String("--"))) name.remove(0, 1);
        if (!name.startsWith(QLatin1Char('-'))) {
            rest << argument;
            continue;
        }
        name.remove(0, 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && withValue.contains(name.left(equals))) continue;
        if (alone.contains(name)) continue;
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
