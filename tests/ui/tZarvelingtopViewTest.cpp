/*
 * Calls face::ViewProgress directly, without a run, and checks what reaches the window: texts in
 * the status panels, the busy state in the application's cursor, an alert in a message box. The
 * window is opened first, as ViewProgress is built on it. Override cursors form one stack for the
 * whole application, so the suite empties it after each test.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <optional>

#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "ViewProgress.h"

// The main window as the view of the window logic: what a run reports reaches its controls.
namespace {

std::optional<Qt::CursorShape> OverrideCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor == nullptr ? std::nullopt : std::optional(cursor->shape());
}

}  // namespace

class MainWindowViewTest : public MainWindowFixture {
  protected:
    void TearDown() override {
        // One restore takes off one cursor, and a test that stops halfway may leave several.
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }
};

TEST_F(MainWindowViewTest, TextsGoToTheirPanelsAsTheFileSystemSpellsThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    face::ViewProgress progress(window());
    progress.Message("caf\xc3\xa9.htm");
    progress.Time("00:00:00:01");
    // C3 A9 is é in UTF-8: two bytes go in, one character comes out, behind two blanks.
    EXPECT_EQ(MessagePanel(), QStringLiteral("  caf\u00e9.htm"));
    EXPECT_EQ(TimePanel(), QStringLiteral("  00:00:00:01"));

    progress.Message("");
    // An empty message brings back the default text.
    EXPECT_EQ(MessagePanel(), QStringLiteral("  berichten"));
}

TEST_F(MainWindowViewTest, BusyIsAStateNotAStack) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Someone else's cursor must survive a run's busy cursor, however often it is switched.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        face::ViewProgress progress(window());
        // Nothing was busy yet, so a restore here would take away the foreign cross.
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

TEST_F(MainWindowViewTest, AlertWaitsForTheUserToCloseAPlainBox) {
    ASSERT_NO_FATAL_FAILURE(Open());
    face::ViewProgress progress(window());
    ModalWatcher watcher([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Zarvelingtop"));
        EXPECT_EQ(box->text(), QStringLiteral("<b>geen</b> opmaak"));
        // As rich text the tags would vanish and "geen" would turn bold.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });

    progress.Alert("<b>geen</b> opmaak");

    EXPECT_TRUE(watcher.seen());
}
