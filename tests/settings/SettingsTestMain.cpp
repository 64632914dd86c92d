#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Outside a test's own folder the store must be out of reach, never the user's real one:
    // below a regular file no folder can be made, not even by root.
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QCoreApplication::applicationFilePath() + "/no-store"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
