/*
 * Works out window positions as plain rectangles and applies them to widgets. FrameBeside and
 * FrameWithin are pure geometry on outer frames, while PlaceBeside and KeepFrameOnScreen read the
 * screen and the widget, call one of them and move the window. Without a screen both leave the
 * window where it is.
 */
#include "WindowPlacement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int Gap = 4;
}

QRect FrameBeside(const QRect& ownerFrame, QSize frameSize, const QRect& area)
{
    // QRect::right() is the last column inside, so this difference is the width that fits. With
    // the area ending at 1919 and the owner at 899, 1016 columns are left, and the frame starts at
    // 899 + 1 + 4 = 904.
    const int rightRoom = area.right() - ownerFrame.right() - Gap;
    const int leftRoom = ownerFrame.left() - area.left() - Gap;
    int left;
    if (rightRoom >= frameSize.width())
        left = ownerFrame.right() + 1 + Gap;
    else if (leftRoom >= frameSize.width())
        left = ownerFrame.left() - Gap - frameSize.width();
    else
        left = rightRoom >= leftRoom ? area.right() + 1 - frameSize.width() : area.left();
    // The lower bound is applied last, so a frame wider than the area starts at its left edge:
    // 1200 on 0..999 gives -200, then 0.
    left = std::max(area.left(), std::min(left, area.right() + 1 - frameSize.width()));
    const int top = std::max(area.top(), std::min(ownerFrame.top(), area.bottom() + 1 - frameSize.height()));
    return QRect(QPoint(left, top), frameSize);
}

QRect FrameWithin(const QRect& frame, const QRect& area)
{
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QRect(QPoint(left, top), frame.size());
}

void KeepFrameOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect frame = window.frameGeometry();
    const QRect placed = FrameWithin(frame, screen->availableGeometry());
    // move() places the frame's top left corner.
    if (placed != frame) window.move(placed.topLeft());
}

void PlaceBeside(QWidget& window, const QWidget& owner)
{
    const QScreen* screen = owner.screen();
    if (!screen) return;
    const QRect ownerFrame = owner.frameGeometry();
    const QRect ownerClient = owner.geometry();
    // The frame around the client area: the window's own once it has been
    // shown, else the owner's from the same window manager.
    const QRect known = window.frameGeometry(), client = window.geometry();
    // A created window can still report equal rectangles, which means its frame is not known yet.
    const bool framed = window.testAttribute(Qt::WA_WState_Created) && known != client;
    const QMargins margins = framed ? QMargins(client.left() - known.left(), client.top() - known.top(),
                                               known.right() - client.right(), known.bottom() - client.bottom())
                                    : QMargins(ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
                                               ownerFrame.right() - ownerClient.right(),
                                               ownerFrame.bottom() - ownerClient.bottom());
    const QSize frameSize = window.size().grownBy(margins);
    const QRect frame = FrameBeside(ownerFrame, frameSize, screen->availableGeometry());
    // setGeometry() takes the client area, so the margins added for the placement come off again.
    window.setGeometry(frame.marginsRemoved(margins));
}
