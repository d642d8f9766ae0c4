#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The X desktop around the program as a user and the window manager see it:
// xdotool moves the pointer and presses keys through the X server, xprop
// reads what the window manager knows. Every call waits until the program
// has received what was sent, never for a fixed time.
namespace Desktop {

// Runs an X tool to its end while the program keeps handling events; its output.
QString Run(const QString& tool, const QStringList& arguments);

// Waits, handling events, until `done` holds; false after `milliseconds`.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);
// Waits until the window is mapped, exposed and placed by the window manager.
bool WaitUntilShown(QWidget* window);

void Activate(QWidget* window);
void Click(QWidget* widget, QPoint at);
void Click(QWidget* widget);
// Types text, or presses one key chord in xdotool's names ("ctrl+a", "Return").
void Type(const QString& text);
void Key(const QString& chord);
// Presses a chord that the window manager takes for itself ("alt+F4"): the
// program sees only what the window manager does about it.
void WindowManagerKey(const QString& chord);

// Client windows from bottom to top, as the window manager stacks them.
QList<WId> Stacking();
// The window's frame on the screen, as the X server and the window manager have it.
QRect FrameGeometry(QWidget* window);
// The caption the window manager shows.
QString Caption(QWidget* window);

// Runs `inside` once a modal window opens, from within its event loop; the
// window is closed afterwards if `inside` left it open.
void WhenModalShows(const std::function<void(QWidget*)>& inside);

// Saves the screen area around the given windows into the folder named by
// ZENDALY_SCREENSHOTS, if set.
void Screenshot(const QString& name, const QList<QWidget*>& windows);

}  // namespace Desktop
