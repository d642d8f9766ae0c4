/*
 * Drives the program's windows from outside with the X tools and watches from inside, through Qt,
 * for the effect. Run starts a tool and keeps the event loop turning until it ends, so the program
 * can react meanwhile. The input functions note the counter's totals, send the input and wait for
 * the totals to grow, while the queries parse a tool's text output. Because events are handled
 * during these calls, a poll started by WhenModalShows can fire inside one of them, and its
 * callback may use the same functions again.
 */
#include "Desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace Desktop {

namespace {

// Counts the keys and button releases the window system delivers to the
// program's windows, so that a test can wait for its input to arrive. A
// key arrives by its press or its release: a press that triggers a shortcut
// never reaches a window, a release after a press that closed a window
// reaches none either.
class InputCounter : public QObject {
public:
    int presses = 0;
    int releases = 0;
    int clicks = 0;

    // Waits until `count` more keys than at `from` have arrived.
    struct Mark {
        int presses, releases;
    };
    Mark Now() const { return {presses, releases}; }
    // From {5, 5}, ten keys have arrived once presses or releases reach 15; nine more of each is
    // not enough, because the two are not added up.
    bool Arrived(Mark from, qsizetype count) const
    {
        return presses >= from.presses + count || releases >= from.releases + count;
    }

    // The filter is installed by the first call, which needs a qApp; callers fetch the counter
    // before they send input, or the first events would go uncounted.
    static InputCounter& Instance()
    {
        static InputCounter* counter = [] {
            auto* c = new InputCounter;
            qApp->installEventFilter(c);
            return c;
        }();
        return *counter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt hands a key or click to the QWindow first and then to widgets inside it. Counting at
        // the window alone keeps one key from counting several times.
        if (!watched->isWindowType()) return false;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Without modifiers "ctrl+a" counts as one key, which is what Key waits for.
            if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta) return false;
            if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) return false;
            ++(event->type() == QEvent::KeyPress ? presses : releases);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ++clicks;
        }
        return false;
    }
};

QString Hex(WId id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

}  // namespace

QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));  // xprop writes UTF-8 captions
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    process.start(tool, arguments);
    // A tool that cannot start may report its error from within start(), and a quit() sent before
    // exec() is lost. Entering the loop only for a live process avoids sitting out the 15 seconds.
    if (process.state() != QProcess::NotRunning) loop.exec();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ' ' << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // handling events, and one fulfilled in the last round still counts.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

bool WaitUntilShown(QWidget* window)
{
    // The cheap Qt checks come first, since Stacking starts a process; it is reached only once the
    // window is exposed.
    const bool shown = WaitFor([window] {
        return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
               Stacking().contains(window->winId());
    });
    EXPECT_TRUE(shown) << window->objectName().toStdString() << " did not show";
    return shown;
}

void Activate(QWidget* window)
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(window->winId())});
    EXPECT_TRUE(WaitFor([window] { return window->isActiveWindow(); })) << window->objectName().toStdString();
}

void Click(QWidget* widget, QPoint at)
{
    InputCounter& counter = InputCounter::Instance();
    const int before = counter.clicks;
    const QPoint global = widget->mapToGlobal(at);
    // No --sync: it waits forever when the pointer is already there.
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(WaitFor([&] { return counter.clicks > before; })) << "click on " << widget->objectName().toStdString();
}

void Click(QWidget* widget) { Click(widget, widget->rect().center()); }

void Type(const QString& text)
{
    InputCounter& counter = InputCounter::Instance();
    const InputCounter::Mark before = counter.Now();
    Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
    // The length is in UTF-16 units: "2009/2/1" waits for 8 keys.
    EXPECT_TRUE(WaitFor([&] { return counter.Arrived(before, text.size()); })) << "typing " << text.toStdString();
}

void Key(const QString& chord)
{
    InputCounter& counter = InputCounter::Instance();
    const InputCounter::Mark before = counter.Now();
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), chord});
    EXPECT_TRUE(WaitFor([&] { return counter.Arrived(before, 1); })) << "key " << chord.toStdString();
}

void WindowManagerKey(const QString& chord) { Run(QStringLiteral("xdotool"), {QStringLiteral("key"), chord}); }

QList<WId> Stacking()
{
    const QString line = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match : id.globalMatch(line)) windows << match.captured().toULongLong(nullptr, 16);
    return windows;
}

QRect FrameGeometry(QWidget* window)
{
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window->winId())});
    const auto field = [&info](const QString& name) {
        const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    // xwininfo gives the client area without the frame. A client of 300x200 at (100, 130) with
    // extents 1, 1, 24, 1 becomes 302x225 at (99, 106). Without extents the client area itself is
    // returned, and a field that is not found reads as 0.
    QRect frame(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
                field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    const QString extents =
        Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window->winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression numbers(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = numbers.match(extents);
    if (match.hasMatch())  // left, right, top, bottom
        frame.adjust(-match.captured(1).toInt(), -match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(4).toInt());
    return frame;
}

QString Caption(QWidget* window)
{
    const QString line =
        Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window->winId()), QStringLiteral("_NET_WM_NAME")});
    // The first and the last quote are taken, so that a quote within the caption does not cut it
    // short.
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
    return open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : QString();
}

void WhenModalShows(const std::function<void(QWidget*)>& inside)
{
    // Call this before the action that opens the window. The modal window active now is remembered
    // and passed over, so a callback can wait for a second dialog on top of its own.
    QWidget* before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, inside] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
        // `inside` handles events itself, so a timer still running would call it again for the
        // same window.
        poll->stop();
        poll->deleteLater();
        if (WaitUntilShown(modal)) inside(modal);
        // Only the pointer is compared, so `inside` may have closed or destroyed the window.
        if (QApplication::activeModalWidget() == modal) modal->close();
    });
    poll->start(20);
}

void Screenshot(const QString& name, const QList<QWidget*>& windows)
{
    const QString folder = qEnvironmentVariable("ZENDALY_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QRect area;
    for (QWidget* window : windows) area |= window->frameGeometry();
    area.adjust(-12, -12, 12, 12);
    QCoreApplication::processEvents();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(shot.save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

}  // namespace Desktop
