/*
 * Checks what a WindowProgress does to a status bar, to the application's override cursor and to
 * the user when it raises an alert. Each test gets a fresh owner widget and bar from the fixture
 * and makes its own WindowProgress on them. The override cursors are one stack for the whole
 * application, so TearDown empties it between tests.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <optional>

#include "ModalWatcher.h"
#include "PanelStatusBar.h"
#include "WindowProgress.h"
#include "uFuncties.h"

namespace {

std::optional<Qt::CursorShape> OverrideCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor == nullptr ? std::nullopt : std::optional(cursor->shape());
}

}  // namespace

class WindowProgressTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Each restore pops one cursor, so the loop also clears those that a failed test left
        // behind.
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }

    // Declared before the bar that takes its address, so it is built first and destroyed last.
    QWidget owner_;
    PanelStatusBar statusBar_{{{kMessagePanelText, 252}, {kTimePanelText, 90}}, &owner_};
};

TEST_F(WindowProgressTest, TextsGoToTheirPanelsAsTheFileSystemSpellsThem) {
    WindowProgress progress(statusBar_, owner_);
    // The bytes C3 A9 are UTF-8 for one é, which the panel must show as one character after its
    // two leading spaces.
    progress.Message("caf\xc3\xa9.htm");
    progress.Time("00:00:00:01");
    EXPECT_EQ(statusBar_.PanelText(kMessagePanel), QStringLiteral("  caf\u00e9.htm"));
    EXPECT_EQ(statusBar_.PanelText(kTimePanel), QStringLiteral("  00:00:00:01"));

    progress.Message("");
    EXPECT_EQ(statusBar_.PanelText(kMessagePanel), QStringLiteral("  berichten"));
}

TEST_F(WindowProgressTest, BusyIsAStateNotAStack) {
    // Someone else's cursor must survive a run's busy cursor, however often it is switched.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        WindowProgress progress(statusBar_, owner_);
        // Nothing was made busy yet, so this must not pop the cross cursor.
        progress.Busy(false);
        EXPECT_EQ(OverrideCursor(), Qt::CrossCursor);
        progress.Busy(true);
        progress.Busy(true);
        EXPECT_EQ(OverrideCursor(), Qt::WaitCursor);
        // One false undoes both calls with true.
        progress.Busy(false);
        EXPECT_EQ(OverrideCursor(), Qt::CrossCursor);
        progress.Busy(true);
        // Left busy: the end of the run takes the busy cursor away.
    }
    EXPECT_EQ(OverrideCursor(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(OverrideCursor(), std::nullopt);
}

TEST_F(WindowProgressTest, AlertWaitsForTheUserToCloseAPlainBox) {
    WindowProgress progress(statusBar_, owner_);
    // Must exist before Alert, which returns only after the box is closed from inside its own
    // event loop.
    ModalWatcher watcher([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Zarvelingtop"));
        EXPECT_EQ(box->text(), QStringLiteral("<b>geen</b> opmaak"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });

    progress.Alert("<b>geen</b> opmaak");

    EXPECT_TRUE(watcher.seen());
}
