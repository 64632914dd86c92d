#include "ModalWatcher.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>

TEST(ModalWatcherTest, AModalWindowAfterTheDeadlineFailsTheTestAndIsClosed) {
    QDialog late;
    // A watcher that no longer looks would leave the dialog open for good: end it here instead,
    // so that such a watcher fails this test rather than hanging it.
    QTimer::singleShot(5000, &late, &QDialog::reject);
    bool checked = false;

    EXPECT_NONFATAL_FAILURE(
        {
            ModalWatcher watcher([&](QWidget&) { checked = true; }, 0);
            // The watcher looks at least once and finds nothing before the dialog appears.
            QTest::qWait(20);
            late.exec();
        },
        "time-out");

    EXPECT_FALSE(checked) << "a modal window seen too late must not pass for the expected one";
    EXPECT_FALSE(late.isVisible());
}
