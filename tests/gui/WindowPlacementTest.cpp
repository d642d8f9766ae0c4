// Where windows go: frames, title bar included, wholly on the screen's
// available area, on a small screen too.
#include "widgets/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// A 1366x768 screen with a 40-pixel task bar at the bottom.
const QRect SmallArea(0, 0, 1366, 728);

TEST(WindowPlacement, AFrameIsMovedWhollyOntoTheArea)
{
    struct Row { const char* what; QRect frame; QRect area; QRect placed; };
    const Row rows[] = {
        {"already on it", {100, 50, 800, 600}, SmallArea, {100, 50, 800, 600}},
        {"saved near the bottom of a 1920x1200 screen", {300, 480, 1000, 700}, SmallArea, {300, 28, 1000, 700}},
        {"past the right edge", {900, 10, 800, 600}, SmallArea, {566, 10, 800, 600}},
        {"above and left of the area", {-50, -30, 800, 600}, SmallArea, {0, 0, 800, 600}},
        {"taller than the area: the title bar stays on it", {10, 200, 800, 900}, SmallArea, {10, 0, 800, 900}},
        {"on a second screen to the right", {1500, 900, 800, 600}, {1366, 0, 1920, 1040}, {1500, 440, 800, 600}},
    };
    for (const Row& r : rows) EXPECT_EQ(FrameWithin(r.frame, r.area), r.placed) << r.what;
}

// The year calendar beside the main window: its frame, title bar and the
// bottom row of buttons included, stays on a small screen.
TEST(WindowPlacement, AWindowBesideItsOwnerStaysOnTheArea)
{
    struct Row { const char* what; QRect owner; QSize frame; QRect placed; };
    const Row rows[] = {
        {"right of the owner", {0, 0, 500, 400}, {600, 500}, {504, 0, 600, 500}},
        {"left when the right has no room", {700, 100, 500, 400}, {600, 500}, {96, 100, 600, 500}},
        {"up so that its bottom is on the screen", {0, 300, 500, 400}, {700, 740 - 40}, {504, 28, 700, 700}},
        {"a frame as tall as the area", {0, 300, 500, 400}, {700, 728}, {504, 0, 700, 728}},
        {"no room on either side: on the side with more room", {300, 0, 700, 400}, {700, 600}, {666, 0, 700, 600}},
    };
    for (const Row& r : rows) {
        const QRect placed = FrameBeside(r.owner, r.frame, SmallArea);
        EXPECT_EQ(placed, r.placed) << r.what;
        EXPECT_TRUE(SmallArea.contains(placed)) << r.what;
    }
}

}  // namespace
