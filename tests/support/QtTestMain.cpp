#include "app/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// The program's windows on the platform the build names: offscreen for the
// GUI tests, the X server that with-desktop.sh starts for the end-to-end ones.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", ZENDALY_TEST_PLATFORM);
    // The program's QSettings (recent files, folders, window place) go to a
    // throw-away folder, never to the user's own: each run is a first run.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QApplication app(argc, argv);
    SetUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
