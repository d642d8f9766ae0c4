#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `frameSize` goes beside `ownerFrame` on `area`: to the
// right, else to the left, else on the side with more room, always on the
// area, at the owner's top where it fits. All three are frames on the screen.
QRect FrameBeside(const QRect& ownerFrame, QSize frameSize, const QRect& area);

// The frame moved, as little as it takes, to lie wholly on `area`; one
// larger than the area keeps its top left corner (and its title bar) there.
QRect FrameWithin(const QRect& frame, const QRect& area);

// Moves a shown window whose frame, title bar included, reaches past its
// screen's available area back onto it (a place saved on a larger screen).
void KeepFrameOnScreen(QWidget& window);

// Puts a window beside its owner, not over it, both wholly on the owner's
// screen where it has room. Before the first showing the window system does
// not know the window's frame yet, so the owner's frame margins stand in.
void PlaceBeside(QWidget& window, const QWidget& owner);
