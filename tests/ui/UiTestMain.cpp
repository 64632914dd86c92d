// The window tests' own main: before Qt starts, the process gets a display that needs no X server
// (unless QT_QPA_PLATFORM names another) and folders of its own for settings and runtime files, so
// the user's own configuration is never touched.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ApplicationLook.h"
#include "PrivateFolders.h"
#include "QtDutchTexts.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateFolders folders("zarvelingtop-ui-tests-");

    QApplication application(argc, argv);
    // Tests close main windows; the process must go on.
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program prepares itself, so that the windows look and speak as they do there.
    ApplyApplicationLook();
    InstallQtDutchTexts();
    return RUN_ALL_TESTS();
}
