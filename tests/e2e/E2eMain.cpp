#include "app/Application.h"

#include <gtest/gtest.h>

#include <QApplication>

// The windows on the X server that with-desktop.sh starts, not offscreen.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    SetUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
