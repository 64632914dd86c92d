/*
 * Drives the main window's popup menu by mouse and function keys, and checks its items, the two
 * modal windows it opens and the addresses it hands to the desktop. Tests that change an address
 * do so after Open, because the start-up records are written then, and next show and close Help,
 * because the window reads the addresses again when it is activated. A recorder in the fixture
 * collects mail and web addresses. Checks on a modal window run in a ModalWatcher callback, while
 * the key press that opened the window has yet to return.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <string>

#include "ConfiguredDetails.h"
#include "DarkestPixel.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "UrlRecorder.h"

namespace {

void WriteStore(const QString& key, const QString& subKey, const QString& name,
                const QString& value) {
    dvReg::TRegWrite().Write(dvReg::RootKey::CurrentUser, key.toStdString(), subKey.toStdString(),
                             name.toStdString(), value.toStdString());
}

// Where the maker record and the program record keep the two addresses.
void WriteHomepage(const QString& homepage) {
    WriteStore(QStringLiteral("Software\\Drovanta\\"), QString(), QStringLiteral("HomePage"),
               homepage);
}

void WriteContactAddress(const QString& address) {
    WriteStore(QStringLiteral("Software\\Drovanta\\Zarvelingtop\\1.00\\"),
               QStringLiteral("Programma"), QStringLiteral("Email"), address);
}

// The addresses the start-up records hold, as the build configures them.
const QUrl kConfiguredMailto(QStringLiteral("mailto:") +
                             QString::fromUtf8(Configured::kProgramEmail));
const QUrl kConfiguredHomepage(QString::fromUtf8(Configured::kMakerHomepage));

// Each line of the memo's text on one line of the screen, and all of them inside the memo's
// viewport, so that nothing needs scrolling: with whatever font the system chose at run time.
void ExpectEveryLineInView(const QPlainTextEdit& memo) {
    // QFontInfo tells which font was really matched, not the one asked for, so a failure names the
    // font that made the text too wide or too high.
    SCOPED_TRACE("font " + QFontInfo(memo.font()).family().toStdString() + ", " +
                 std::to_string(QFontInfo(memo.font()).pixelSize()) + " px");
    const QRect viewport = memo.viewport()->rect();
    // A block is one line of the text as written, however many rows the memo needs to show it.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        // Both rectangles are in viewport coordinates, so they compare directly with each other
        // and with the viewport's own. If a block wraps, its end lies on a lower row and has a
        // larger top than its start.
        const QRect start = memo.cursorRect(QTextCursor(block));
        const QRect finish = memo.cursorRect(end);
        EXPECT_EQ(finish.top(), start.top()) << "the line wraps";
        EXPECT_TRUE(viewport.contains(start) && viewport.contains(finish))
            << "out of view: " << finish.right() << "," << finish.bottom() << " in "
            << viewport.width() << "x" << viewport.height();
    }
}

}  // namespace

class PopupMenuTest : public MainWindowFixture {
  protected:
    // Constructed with the fixture, so its handlers are in place before a test opens the window or
    // presses a key.
    UrlRecorder desktop_;
};

TEST_F(PopupMenuTest, RightClickOpensTheMenuWithItsItemsAndKeys) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& menu = Child<QMenu>("pmnuZarvelingtop");
    const QWidget& field = Child("edtBestandOpenen");
    // The click goes to the native window, at the field's centre in window coordinates, so that Qt
    // dispatches it as real input and raises a context menu event. Sent straight to the field
    // widget, it would deliver mouse events only.
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {},
                      field.mapTo(&window(), field.rect().center()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    QStringList items;
    // Each action becomes name, text and key joined by bars, so one comparison covers the order,
    // the number and the contents of the items. The Lijn entries have neither text nor key and end
    // in two bars.
    for (const QAction* action : menu.actions()) {
        items << action->objectName() + QLatin1Char('|') + action->text() + QLatin1Char('|') +
                     action->shortcut().toString();
    }
    EXPECT_EQ(items, QStringList({
                         QStringLiteral("pmnuZarvelingtopHelp|Help|F1"),
                         QStringLiteral("pmnuZarvelingtopLijn01||"),
                         QStringLiteral("pmnuZarvelingtopEmail|Email|F10"),
                         QStringLiteral("pmnuZarvelingtoppage|Homepage|F11"),
                         QStringLiteral("pmnuZarvelingtopLijn02||"),
                         QStringLiteral("pmnuZarvelingtopInfo|Info|F12"),
                     }));
    menu.close();
    EXPECT_TRUE(desktop_.urls.isEmpty());
}

TEST_F(PopupMenuTest, F1ShowsHelpModally) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Without other texts in the panels first, finding the defaults at the end would not prove
    // that the activation after Help wrote them.
    ScribbleOnPanels();
    ModalWatcher watcher([](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("frmHelp"));
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Help"));
        EXPECT_EQ(modal.size(), QSize(457, 207));
        auto* memo = modal.findChild<QPlainTextEdit*>(QStringLiteral("mmHelp"));
        // A failed assertion leaves only this callback, before the button is clicked. The watcher
        // then closes the window, so the key press still returns.
        ASSERT_NE(memo, nullptr);
        EXPECT_FALSE(memo->isEnabled());
        ExpectEveryLineInView(*memo);
        // Greys from 109 up to 115 pass, as the helper allows six lighter levels.
        EXPECT_TRUE(ShowsTextInGrey(*memo->viewport(), 109));
        const QWidget* title = modal.findChild<QWidget*>(QStringLiteral("lblHelp"));
        EXPECT_GE(title->width(), title->sizeHint().width()) << "the title is cut off";
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines.at(2), QStringLiteral("   - Kies onder de knop \"Openen\" voor een "
                                              "directorie waarin een HTMLbestand staat;"));
        EXPECT_EQ(lines.at(7), QString());
        modal.findChild<QPushButton*>(QStringLiteral("bbtnSluiten"))->click();
        // Must be checked inside the callback: the watcher closes a window that is still visible
        // afterwards, which would hide a button that does nothing.
        EXPECT_FALSE(modal.isVisible());
    });

    // Returns only once Help is closed, so the watcher has to exist before this press.
    Press(Qt::Key_F1);

    EXPECT_TRUE(watcher.seen());
    ASSERT_NO_FATAL_FAILURE(WaitUntilActive());
    EXPECT_TRUE(PanelsShowDefaults()) << "closing Help must activate the main window again";
}

TEST_F(PopupMenuTest, F12ShowsInfoModallyWithoutACloseBox) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ModalWatcher watcher([](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("frmdvInfoTool"));
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Informatie"));
        EXPECT_FALSE(modal.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(modal.windowFlags() & Qt::WindowSystemMenuHint);
        modal.findChild<QPushButton*>(QStringLiteral("bbtnSluiten"))->click();
        EXPECT_FALSE(modal.isVisible());
    });

    Press(Qt::Key_F12);

    EXPECT_TRUE(watcher.seen());
    ASSERT_NO_FATAL_FAILURE(WaitUntilActive());
}

TEST_F(PopupMenuTest, F10AndF11HandTheStoredAddressesToTheDesktop) {
    ASSERT_NO_FATAL_FAILURE(Open());

    Press(Qt::Key_F10);
    Press(Qt::Key_F11);

    EXPECT_EQ(desktop_.urls, QList<QUrl>({kConfiguredMailto, kConfiguredHomepage}));
}

TEST_F(PopupMenuTest, TheAddressesAreReadAgainAtEveryActivation) {
    ASSERT_NO_FATAL_FAILURE(Open());
    WriteContactAddress(QStringLiteral("nieuw@drovanta.example"));
    WriteHomepage(QStringLiteral("http://nieuw.drovanta.example/pad?x=1"));

    // The store has changed, but the window has not been activated since, so these two presses
    // still give the configured addresses.
    Press(Qt::Key_F10);
    Press(Qt::Key_F11);
    // Closing Help activates the main window, which reads the store again; the two presses after
    // it give the new addresses.
    ASSERT_NO_FATAL_FAILURE(ShowAndCloseHelp());
    Press(Qt::Key_F10);
    Press(Qt::Key_F11);

    EXPECT_EQ(desktop_.urls,
              QList<QUrl>({kConfiguredMailto, kConfiguredHomepage,
                           QUrl(QStringLiteral("mailto:nieuw@drovanta.example")),
                           QUrl(QStringLiteral("http://nieuw.drovanta.example/pad?x=1"))}));
}

TEST_F(PopupMenuTest, AnEmptyContactAddressStillOpensMailto) {
    ASSERT_NO_FATAL_FAILURE(Open());
    WriteContactAddress(QString());
    ASSERT_NO_FATAL_FAILURE(ShowAndCloseHelp());

    Press(Qt::Key_F10);

    EXPECT_EQ(desktop_.urls, QList<QUrl>({QUrl(QStringLiteral("mailto:"))}));
}

TEST_F(PopupMenuTest, OnlyAWebHomepageIsHandedToTheDesktop) {
    const struct {
        const char* homepage;
        bool handedOver;
    } cases[] = {
        {"https://www.drovanta.example/", true},
        {"HTTP://WWW.DROVANTA.EXAMPLE/", true},
        {"", false},
        {"www.drovanta.example", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"ftp://drovanta.example/", false},
        {"javascript:alert(1)", false},
        {"mailto:info@drovanta.example", false},
        {"http://", false},
        {"http://drovanta example/", false},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& homepageCase : cases) {
        SCOPED_TRACE(homepageCase.homepage);
        // Emptied for each case, so that the count below is that of a single key press.
        desktop_.urls.clear();
        WriteHomepage(QString::fromLatin1(homepageCase.homepage));
        ASSERT_NO_FATAL_FAILURE(ShowAndCloseHelp());

        Press(Qt::Key_F11);

        EXPECT_EQ(desktop_.urls.size(), homepageCase.handedOver ? 1 : 0);
    }
}
