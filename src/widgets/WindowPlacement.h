#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `frameSize` goes beside `ownerFrame` on `area`: to the
// right, else to the left, else on the side with more room, always on the
// area, at the owner's top where it fits. All three are frames on the screen.
QRect FrameBeside(const QRect& ownerFrame, QSize frameSize, const QRect& area);

// Puts a window beside its owner, not over it, both wholly on the owner's
// screen where it has room. Before the first showing the window system does
// not know the window's frame yet, so the owner's frame margins stand in.
void PlaceBeside(QWidget& window, const QWidget& owner);
