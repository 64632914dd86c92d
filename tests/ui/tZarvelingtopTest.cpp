/*
 * Drives the main window through its own buttons and checks what a user would then see and what
 * ends up on disk. The tests open the window through the fixture, often with a start folder, click
 * a tool button, and read the field, the two status panels and the report in a temporary folder. A
 * modal box holds up the click that opens it, so the ModalWatcher with its checks is made before
 * that click, and seen() tells afterwards whether the box came. Where just the answer of the file
 * dialog matters, SetFileChooser takes its place; one test works the real dialog. Panels are
 * scribbled on before an action, so that defaults found later were put there by that action.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>
#include <filesystem>

#include "DarkestPixel.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "TempDir.h"
#include "run/RunLinkCheck.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Decodes the path as UTF-8, which a name holding a lone Latin-1 byte does not survive; the test
// with such a folder hands over its bytes through OpenWithBytes instead.
QString QtPath(const std::string& path) {
    return QString::fromStdString(path);
}

// A page with one missing target and one present one.
void WriteSite(const TempDir& site) {
    // The page names weg.htm, which is not written, and er.gif, which is written empty: existence
    // is what counts here, not content.
    site.Write("index.htm", "<a href=\"weg.htm\">weg</a>\n<img src=\"er.gif\">\n");
    site.Write("er.gif", "");
}

// Points HOME, where the user's home folder is looked up, at another folder for a while.
class ScopedHome {
  public:
    explicit ScopedHome(const std::string& home) {
        if (qEnvironmentVariableIsSet("HOME")) {
            saved_ = qgetenv("HOME");
        }
        // Comes after the old value is saved. The environment belongs to the whole process, so
        // everything that looks up HOME sees the new folder until the destructor runs.
        qputenv("HOME", QByteArray::fromStdString(home));
    }
    ~ScopedHome() {
        if (saved_) {
            qputenv("HOME", *saved_);
        } else {
            qunsetenv("HOME");
        }
    }
    // A copy would put HOME back a second time, at the end of its own life, and could undo a later
    // change.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

  private:
    // Without a value if HOME was not set at all. That differs from HOME set to an empty text: the
    // destructor unsets it in the first case and puts the empty text back in the second.
    std::optional<QByteArray> saved_;
};

// What the time panel shows after a run: two blanks and days, hours, minutes and seconds.
bool ShowsElapsedTime(const QString& panel) {
    // Just the shape is checked, as the length of a run differs from time to time: "  00:00:00:01"
    // matches, the same text without its blanks or without the days does not.
    return QRegularExpression(QStringLiteral("^  \\d\\d:\\d\\d:\\d\\d:\\d\\d$"))
        .match(panel)
        .hasMatch();
}

}  // namespace

class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, ControlsSitWhereTheFormPutsThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(window().size(), QSize(361, 123));
    // Equal smallest and largest sizes are how Qt fixes the size of a window.
    EXPECT_EQ(window().minimumSize(), window().maximumSize()) << "the window must not resize";
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Zarvelingtop"));

    const struct {
        const char* name;
        QRect geometry;  // in its parent
    } controls[] = {
        {"pnlKnoppenBalk", {0, 0, 361, 30}},   {"tbarZarvelingtop", {1, 1, 359, 28}},
        {"pnlZarvelingtop", {0, 30, 361, 63}}, {"edtBestandOpenen", {15, 27, 334, 21}},
        {"pnlStatusBalk", {0, 93, 361, 30}},   {"sbarZarvelingtop", {1, 1, 359, 28}},
    };
    for (const auto& control : controls) {
        EXPECT_EQ(Child(control.name).geometry(), control.geometry) << control.name;
    }
    // The width of the caption depends on the font, so it gets bounds and no fixed number: at
    // least its size hint, and a right edge of at most 361 - 2 = 359. As right() is left + width -
    // 1 and the caption starts at 15, it may be up to 345 wide.
    const QWidget& caption = Child("lblBestandOpenen");
    EXPECT_EQ(caption.pos(), QPoint(15, 12));
    EXPECT_GE(caption.width(), caption.sizeHint().width()) << "the caption is cut off";
    EXPECT_LE(caption.geometry().right(), Child("pnlZarvelingtop").width() - 2);

    // The items touch, so each left edge is the previous one plus its width: 0 + 8 = 8, 8 + 71 =
    // 79, 79 + 18 = 97, and so on up to 275 + 71 = 346. A change of one width moves all that
    // follow. tbtnOpslaan is expected as a gap, though as wide as a button.
    const struct {
        const char* name;
        int left;
        int width;
        const char* caption;  // nullptr: a gap
    } toolItems[] = {
        {"tbtnSep01", 0, 8, nullptr},    {"tbtnOpenen", 8, 71, "Openen"},
        {"tbtnSep02", 79, 18, nullptr},  {"tbtnOpslaan", 97, 71, nullptr},
        {"tbtnSep03", 168, 18, nullptr}, {"tbtnUitvoeren", 186, 71, " Uitvoeren "},
        {"tbtnSep04", 257, 18, nullptr}, {"tbtnAfsluiten", 275, 71, "Afsluiten"},
    };
    for (const auto& item : toolItems) {
        const QWidget& widget = Child(item.name);
        EXPECT_EQ(widget.x(), item.left) << item.name;
        EXPECT_EQ(widget.width(), item.width) << item.name;
        EXPECT_EQ(widget.height(), 21) << item.name;
        const auto* button = qobject_cast<const QToolButton*>(&widget);
        // Works both ways: an item with a caption must be a tool button, and one without must be
        // something else.
        EXPECT_EQ(button != nullptr, item.caption != nullptr) << item.name;
        if (button != nullptr) {
            EXPECT_EQ(button->text(), QString::fromLatin1(item.caption));
        }
    }
}

TEST_F(MainWindowTest, EveryWindowAndQtsOwnDialogsShareOneMetricCompatibleStandInFont) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // QFontInfo tells which font is really used. The family of the QFont itself is merely the name
    // asked for and would look right even where that font is not installed.
    const QString family = QFontInfo(window().font()).family();
    // Either will do, since Liberation Sans has the same character widths as Arial and texts take
    // the same room.
    EXPECT_TRUE(family == QStringLiteral("Liberation Sans") || family == QStringLiteral("Arial"))
        << family.toStdString() << " is no stand-in with the designed font's widths";
    for (const char* name : {"frmHelp", "frmdvInfoTool", "lblBestandOpenen", "tbtnOpenen"}) {
        EXPECT_EQ(QFontInfo(Child(name).font()).family(), family) << name;
    }
    // Widgets that get no font from a parent or of their own start from the application's font.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), family) << "message boxes and the dialog";
}

TEST_F(MainWindowTest, TheDisabledFieldShowsItsTextInTheClassicGrey) {
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("/vorige/map")));
    auto& field = Child<QLineEdit>("edtBestandOpenen");
    // The colour checked next belongs to the disabled state, so with an enabled field that check
    // would say nothing.
    ASSERT_FALSE(field.isEnabled());
    EXPECT_TRUE(ShowsTextInGrey(field, 109));
}

TEST_F(MainWindowTest, FirstActivationSizesAndResetsTheStatusPanels) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // With the time panel this makes 239 + 119 = 358, one less than the 359 of the status bar.
    EXPECT_EQ(StatusBar().PanelWidth(face::kMessagePanel), 239);
    EXPECT_EQ(StatusBar().PanelWidth(face::kTimePanel), 119);
    EXPECT_TRUE(PanelsShowDefaults());
    // In a comparison a null QString equals an empty one, so this asks for an empty field.
    EXPECT_EQ(Field(), QString());
}

TEST_F(MainWindowTest, RunChecksTheSiteAndShowsHowItEnded) {
    TempDir site;
    WriteSite(site);
    ASSERT_NO_FATAL_FAILURE(Open(QtPath(site.path())));
    // An ASSERT, because with another text in the field the run would not be about this site and
    // the checks below would mislead.
    ASSERT_EQ(Field(), QtPath(site.path()));

    Click("tbtnUitvoeren");

    const std::string report = site.Read("NotZarvelingtop.txt");
    EXPECT_THAT(report, HasSubstr("weg.htm --> in file: "));
    EXPECT_THAT(report, Not(HasSubstr("er.gif")));
    EXPECT_EQ(MessagePanel(), QStringLiteral("  voor details zie : NotZarvelingtop.txt"));
    EXPECT_TRUE(ShowsElapsedTime(TimePanel())) << TimePanel().toStdString();
    // Override cursors hold for the whole application; nullptr means that the run has taken its
    // busy cursor back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A folder named on an older system in Latin-1 has a name that is no UTF-8: no text in the field
// gives its bytes back, so the argument's own bytes are checked while the field shows them.
TEST_F(MainWindowTest, RunChecksAFolderWhoseNameIsNoUtf8) {
    TempDir dir;
    // E9 is é in Latin-1. In UTF-8 it announces a sequence of three bytes, which the end of the
    // name or a / cannot continue.
    const std::string site = dir / "caf\xE9";
    dir.Write("caf\xE9/index.htm", "<a HREF=\"weg.htm\">");
    ASSERT_NO_FATAL_FAILURE(OpenWithBytes(QByteArray::fromStdString(site)));
    // Does nothing with a box but note it; an error box would mean that the folder was not found
    // under its bytes.
    const ModalWatcher errorBox([](QWidget&) {});

    Click("tbtnUitvoeren");

    EXPECT_FALSE(errorBox.seen());
    // Compares the whole file: exactly one line, the folder spelled with its own bytes, and CR LF
    // at the end.
    EXPECT_EQ(TempDir::ReadFile(site + "/NotZarvelingtop.txt"),
              "weg.htm --> in file: " + site + "/index.htm\r\n");
    EXPECT_EQ(MessagePanel(), QStringLiteral("  voor details zie : NotZarvelingtop.txt"));
}

TEST_F(MainWindowTest, ClosingTheErrorBoxOfAFailedRunLeavesHowTheRunEnded) {
    TempDir site;
    // Gives the run something to report, so that the report can be seen to survive the failure on
    // the other page.
    site.Write("a.htm", "<img src=\"weg.gif\">\n");
    // Listed as a page, but it cannot be opened, not even by root.
    ASSERT_EQ(symlink("nowhere", (site / "b.htm").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(Open(QtPath(site.path())));
    ModalWatcher watcher([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // A failed ASSERT leaves this lambda alone, which has to return void for it; the test
        // itself goes on.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // Ends the modal loop of the box, so that the Click below can return.
        box->button(QMessageBox::Ok)->click();
    });

    Click("tbtnUitvoeren");
    ASSERT_TRUE(watcher.seen());
    // The window must be active again before the panels are read, since an activation is when they
    // can be reset.
    ASSERT_NO_FATAL_FAILURE(Reactivate());

    EXPECT_THAT(site.Read("NotZarvelingtop.txt"), HasSubstr("weg.gif"));
    EXPECT_EQ(MessagePanel(), QStringLiteral("  voor details zie : NotZarvelingtop.txt"))
        << MessagePanel().toStdString();
    EXPECT_TRUE(ShowsElapsedTime(TimePanel())) << TimePanel().toStdString();

    // Only the error box is passed over: the window still counts its own windows' closing.
    ASSERT_NO_FATAL_FAILURE(ShowAndCloseHelp());
    // The counterpart of the checks above: after Help the defaults do come back, so the result was
    // kept because of the box and not because resetting had stopped altogether.
    EXPECT_TRUE(PanelsShowDefaults()) << MessagePanel().toStdString();
}

TEST_F(MainWindowTest, RunWithoutAStartDirectoryAlertsAndLeavesThePanelsAtTheirDefaults) {
    // No argument at all, and an argument of blanks and control characters alone.
    for (const std::optional<QString>& argument :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral(" \t "))}) {
        ASSERT_NO_FATAL_FAILURE(Open(argument));
        // Writes "oud bericht" and "oude tijd" into the panels; without this, defaults left from
        // opening the window would pass for a reset by the run.
        ScribbleOnPanels();
        ModalWatcher watcher([](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Zarvelingtop"));
            // The size goes along, so the text need not end in a zero byte.
            EXPECT_EQ(box->text(), QString::fromLatin1(zarvelingtop::kNoDirectoryText.data(),
                                                       zarvelingtop::kNoDirectoryText.size()));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            // Checked while the box is open as well as after the run: the user must not face a
            // waiting box with a busy cursor.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            box->button(QMessageBox::Ok)->click();
        });

        Click("tbtnUitvoeren");

        EXPECT_TRUE(watcher.seen());
        EXPECT_TRUE(PanelsShowDefaults()) << MessagePanel().toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(MainWindowTest, RunInAMissingDirectoryShowsTheErrorAndTheWindowCarriesOn) {
    TempDir base;
    // Just a path; the folder is not made.
    const std::string missing = base / "bestaat-niet";
    ASSERT_NO_FATAL_FAILURE(Open(QtPath(missing)));

    ModalWatcher watcher([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Zarvelingtop"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // The user has to be able to see which folder failed.
        EXPECT_THAT(box->text().toStdString(), HasSubstr(missing));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    Click("tbtnUitvoeren");

    EXPECT_TRUE(watcher.seen());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // With the line above this shows that the failed run created neither the folder nor a file
    // beside it.
    EXPECT_TRUE(std::filesystem::is_empty(base.path()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window().isVisible());

    // Still usable: the next folder chosen is checked.
    TempDir site;
    WriteSite(site);
    window().SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        return QtPath(site / "index.htm");
    });
    ASSERT_NO_FATAL_FAILURE(Reactivate());
    // The order carries the data: Openen puts the folder of index.htm in the field in place of the
    // missing one, and Uitvoeren then checks that folder.
    Click("tbtnOpenen");
    Click("tbtnUitvoeren");
    EXPECT_THAT(site.Read("NotZarvelingtop.txt"), HasSubstr("weg.htm"));
}

TEST_F(MainWindowTest, OpenenPutsTheChosenFilesFolderInTheField) {
    TempDir site;
    const struct {
        const char* situation;
        QString chosen;  // empty: cancelled
        QString field;
    } cases[] = {
        {"a file in a folder", QtPath(site / "index.htm"), QtPath(site.path())},
        {"a file in the root keeps the root's /", QStringLiteral("/index.htm"),
         QStringLiteral("/")},
        {"cancelled", QString(), QStringLiteral("/vorige/map")},
    };
    for (const auto& openCase : cases) {
        SCOPED_TRACE(openCase.situation);
        // Opened anew for each case, so the field starts from a known text, which a cancelled
        // choice must leave alone.
        ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("/vorige/map")));
        // Starts at nullptr, so the check on the parent also fails if the chooser is not asked at
        // all.
        QWidget* askedParent = nullptr;
        QString askedTitle;
        QString askedFilter;
        window().SetFileChooser(
            [&](QWidget* parent, const QString& title, const QString&, const QString& filter) {
                askedParent = parent;
                askedTitle = title;
                askedFilter = filter;
                return openCase.chosen;
            });
        ScribbleOnPanels();

        Click("tbtnOpenen");

        EXPECT_EQ(askedParent, &window());
        EXPECT_EQ(askedTitle, QStringLiteral("Klik op een HTML bestand"));
        EXPECT_EQ(askedFilter, QStringLiteral("HTML bestanden (*.htm *.html)"));
        EXPECT_EQ(Field(), openCase.field);
        // Holds for the cancelled case too: the panels are reset whether or not a file was chosen.
        EXPECT_TRUE(PanelsShowDefaults());
    }
}

TEST_F(MainWindowTest, OpenenStartsInTheStartDirectoryOrElseAtHome) {
    TempDir home;
    TempDir site;
    const std::string page = site.Write("index.htm", "");
    // Declared after home, so it is destroyed first: HOME is put back before the temporary folder
    // goes.
    const ScopedHome scopedHome(home.path());
    const struct {
        const char* situation;
        std::optional<QString> argument;
        QString folder;
    } cases[] = {
        {"an existing folder", QtPath(site.path()), QtPath(site.path())},
        {"the same with a trailing /", QtPath(site.path() + "/"), QtPath(site.path())},
        {"an empty field", std::nullopt, QtPath(home.path())},
        {"a folder that does not exist", QtPath(site / "weg"), QtPath(home.path())},
        {"a file", QtPath(page), QtPath(home.path())},
    };
    for (const auto& folderCase : cases) {
        SCOPED_TRACE(folderCase.situation);
        ASSERT_NO_FATAL_FAILURE(Open(folderCase.argument));
        QString askedFolder;
        window().SetFileChooser(
            [&](QWidget*, const QString&, const QString& folder, const QString&) {
                askedFolder = folder;
                // An empty answer counts as cancelled, which is enough here: the test is about the
                // folder the dialog is offered.
                return QString();
            });

        Click("tbtnOpenen");

        // absolutePath() drops a trailing /, so the case with one passes whether or not the window
        // removes it.
        EXPECT_EQ(QDir(askedFolder).absolutePath(), folderCase.folder) << askedFolder.toStdString();
    }
}

TEST_F(MainWindowTest, TheOpenDialogSpeaksDutchAndGivesTheChosenFilesFolder) {
    TempDir site;
    const std::string page = site.Write("pagina.html", "");
    ASSERT_NO_FATAL_FAILURE(Open(QtPath(site.path())));
    ModalWatcher watcher([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("odlgZarvelingtop"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Klik op een HTML bestand"));
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList{QStringLiteral("HTML bestanden (*.htm *.html)")});
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->directory().absolutePath(), QtPath(site.path()));
        // As Qt's own Dutch translation words them.
        const auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
        // text() gives the & that marks the shortcut letter along with the word.
        EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Openen"));
        ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuleren"));
        const auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text(), QStringLiteral("Zoeken in:"));
        // Size, type and date are read whole, not cut short ("HT…nt"), once the folder is read.
        const QAbstractItemView* details =
            dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        const auto columnsFit = [&] {
            // Column 0, the name, is left out. No rows counts as not fitting, since the model
            // reads the folder in the background and would at first have nothing that could be cut
            // short.
            for (int column = 1; column <= 3; ++column) {
                if (details->model()->rowCount(details->rootIndex()) == 0 ||
                    static_cast<const QTreeView*>(details)->columnWidth(column) <
                        details->sizeHintForColumn(column)) {
                    return false;
                }
            }
            return true;
        };
        // Keeps handling events while it waits, which the loading of the folder needs, and gives
        // up after a time limit.
        EXPECT_TRUE(QTest::qWaitFor(columnsFit));
        // As a user would: the file's full name typed into the name field, then Enter. A name
        // that is not found would open Qt's warning box inside this check, out of the watcher's
        // reach.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QtPath(page));
        QTest::keyClick(name, Qt::Key_Return);
        // A name that was not accepted would have left the dialog open.
        EXPECT_FALSE(dialog->isVisible());
    });

    Click("tbtnOpenen");

    EXPECT_TRUE(watcher.seen());
    EXPECT_EQ(Field(), QtPath(site.path()));
}

TEST_F(MainWindowTest, TheArgumentFillsTheFieldAtTheFirstActivationOnly) {
    TempDir chosen;
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("/uit/de/opdrachtregel")));
    EXPECT_EQ(Field(), QStringLiteral("/uit/de/opdrachtregel"));
    window().SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        return QtPath(chosen / "index.htm");
    });
    Click("tbtnOpenen");
    // The field must differ from the argument by now, or the last check could not tell a refill
    // from a field left alone.
    ASSERT_EQ(Field(), QtPath(chosen.path()));
    ScribbleOnPanels();

    // Help closing activates the window again.
    ModalWatcher watcher([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->accept(); });
    Press(Qt::Key_F1);

    EXPECT_TRUE(watcher.seen());
    // Closing Help and becoming active again are separate events, so the panels are read after the
    // second.
    ASSERT_NO_FATAL_FAILURE(WaitUntilActive());
    // Serves as proof that the activation was handled; without it an unchanged field would show
    // nothing.
    EXPECT_TRUE(PanelsShowDefaults()) << "the window was not activated again";
    // Were the argument used at each activation, /uit/de/opdrachtregel would be back here.
    EXPECT_EQ(Field(), QtPath(chosen.path()));
}

TEST_F(MainWindowTest, ComingBackFromAnotherProgramKeepsWhatTheWindowShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ScribbleOnPanels();

    // What the desktop reports when the user switches to another program and back.
    emit qGuiApp->focusWindowChanged(nullptr);
    // The nullptr before this says that no window of the program has the focus, and this hands it
    // back. Emitting the signal replaces a real switch, which would need a second program.
    emit qGuiApp->focusWindowChanged(window().windowHandle());

    // The scribbled texts stay, whereas the return from Help resets them.
    EXPECT_EQ(MessagePanel(), QStringLiteral("oud bericht"));
    EXPECT_EQ(TimePanel(), QStringLiteral("oude tijd"));
}

TEST_F(MainWindowTest, AfsluitenClosesTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("tbtnAfsluiten");
    // Qt hides a window that closes; one that refused to close would still be visible.
    EXPECT_FALSE(window().isVisible());
}
