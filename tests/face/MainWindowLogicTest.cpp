/*
 * Drives the main window's logic through its form events and commands against a FakeView, then
 * compares the field, the panels and the recorded calls. The Uitvoeren tests run a link check on
 * real folders, and one of them also reads the report it leaves. Activation is the step the rest
 * leans on: it sizes and resets the panels, shows the start argument and reads the addresses that
 * Email and Homepage open later. The store tests redirect XDG_CONFIG_HOME, so their records stay
 * apart from the user's own.
 */
#include "MainWindowLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "FakeView.h"
#include "StartupRecords.h"
#include "TempDir.h"
#include "dvReg.h"
#include "run/RunLinkCheck.h"

namespace {

using face::Command;
using Calls = std::vector<std::string>;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// FakeView starts with these texts without the two leading blanks, so a match proves that the
// logic wrote the panels.
const std::vector<std::string> kDefaultPanels = {"  berichten", "  (dd:uu:mm:ss)"};

class MainWindowLogicTest : public ::testing::Test {
  protected:
    FakeView view_;
};

TEST_F(MainWindowLogicTest, ActivationSizesAndResetsThePanelsAndShowsTheArgumentOnce) {
    face::MainWindowLogic logic(view_, "C:\\vorige\\map");
    view_.panels = {"oud bericht", "oude tijd"};

    logic.FormActivate();

    // FakeView's bar is 359 wide: two thirds rounded down is 239 and one third rounded down is
    // 119.
    EXPECT_EQ(view_.widths, (std::vector<int>{239, 119}));
    EXPECT_EQ(view_.panels, kDefaultPanels);
    EXPECT_EQ(view_.field, "C:\\vorige\\map");

    // A folder chosen later survives the next activation.
    view_.field = "elders";
    // The argument counts for the first activation alone; showing it again here would overwrite
    // the user's choice.
    logic.FormActivate();
    EXPECT_EQ(view_.field, "elders");
}

TEST_F(MainWindowLogicTest, WithoutAnArgumentTheFieldIsLeftAlone) {
    face::MainWindowLogic logic(view_, std::nullopt);
    view_.field = "gekozen";
    logic.FormActivate();
    EXPECT_EQ(view_.field, "gekozen");
}

// Each case checks both directions: which folder the dialog is asked to open in, and what the
// field holds afterwards. A start directory that is gone is not passed on to the dialog, yet it
// stays in no way of the file chosen there. After a cancel the field keeps its old text.
TEST_F(MainWindowLogicTest, OpenenResetsThePanelsAndPutsTheChosenFilesFolderInTheField) {
    const TempDir site;
    const std::string page = site.Write("index.htm", "");
    const struct {
        const char* situation;
        std::string field;
        std::string chosen;  // empty: cancelled
        std::string askedFolder;
        std::string fieldAfter;
    } cases[] = {
        {"an existing start directory", site.path(), page, site.path(), site.path()},
        {"no start directory", "", page, "", site.path()},
        {"a start directory that is gone", site / "weg", page, "", site.path()},
        {"cancelled", site.path(), "", site.path(), site.path()},
        {"cancelled without a start directory", "", "", "", ""},
    };
    for (const auto& openCase : cases) {
        SCOPED_TRACE(openCase.situation);
        // A fresh view for each case, since the call list and the asked folder would otherwise
        // carry over from the case before.
        FakeView view;
        face::MainWindowLogic logic(view, std::nullopt);
        view.field = openCase.field;
        view.chosenFile = openCase.chosen;

        logic.Run(Command::Openen);

        EXPECT_EQ(view.askedTitle, "Klik op een HTML bestand");
        EXPECT_EQ(view.askedFolder, openCase.askedFolder);
        EXPECT_EQ(view.field, openCase.fieldAfter);
        EXPECT_EQ(view.panels, kDefaultPanels);
        // The panels are reset before the dialog shows.
        EXPECT_EQ(view.calls,
                  (Calls{"panel 0:   berichten", "panel 1:   (dd:uu:mm:ss)", "choose"}));
    }
}

TEST_F(MainWindowLogicTest, UitvoerenChecksTheFieldsFolderUnderTheBusyCursor) {
    const TempDir site;
    // One target is missing and one exists, so the report has something to name.
    site.Write("index.htm", "<a href=\"weg.htm\">\n<img src=\"er.gif\">\n");
    site.Write("er.gif", "");
    face::MainWindowLogic logic(view_, std::nullopt);
    view_.field = site.path();

    logic.Run(Command::Uitvoeren);

    EXPECT_TRUE(Holds(site.Read("NotZarvelingtop.txt"), "weg.htm"));
    const auto busy = std::find(view_.calls.begin(), view_.calls.end(), "busy");
    EXPECT_NE(busy, view_.calls.end());
    // The search starts at the "busy" entry, so this holds only if the cursor is released after it
    // was set. Without a "busy" entry both checks fail.
    EXPECT_NE(std::find(busy, view_.calls.end(), "not busy"), view_.calls.end());
    EXPECT_EQ(view_.panels.at(0), "  voor details zie : NotZarvelingtop.txt");
    // The elapsed time differs from run to run, so the test asks only that the default text is
    // gone.
    EXPECT_NE(view_.panels.at(1), "  (dd:uu:mm:ss)");
}

TEST_F(MainWindowLogicTest, UitvoerenWithoutAStartDirectoryAlerts) {
    face::MainWindowLogic logic(view_, std::nullopt);

    logic.Run(Command::Uitvoeren);

    // The exact list also shows that no busy cursor and no error box appear when the field is
    // empty.
    EXPECT_EQ(view_.calls, (Calls{"panel 0:   berichten", "panel 1:   (dd:uu:mm:ss)",
                                  "alert " + std::string(zarvelingtop::kNoDirectoryText)}));
}

TEST_F(MainWindowLogicTest, AFailedRunShowsTheErrorBoxAfterTheBusyCursorIsGone) {
    const TempDir base;
    // Only a path below the temporary folder; nothing creates it, so the run has to fail.
    const std::string missing = base / "weg";
    face::MainWindowLogic logic(view_, std::nullopt);
    view_.field = missing;

    logic.Run(Command::Uitvoeren);

    // Stops the test here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(view_.calls.empty());
    EXPECT_TRUE(Holds(view_.calls.back(), "error "));
    EXPECT_TRUE(Holds(view_.calls.back(), "weg"));
    // With the start folder missing, the busy cursor must not have been set at all.
    for (const std::string& call : view_.calls) {
        EXPECT_NE(call, "busy");
    }
}

TEST_F(MainWindowLogicTest, TheMenuAndTheToolBarReachTheirHandlers) {
    face::MainWindowLogic logic(view_, std::nullopt);
    // None is in the list to show that it adds no call: four commands leave three entries.
    for (const Command command :
         {Command::Help, Command::Info, Command::Afsluiten, Command::None}) {
        logic.Run(command);
    }
    EXPECT_EQ(view_.calls, (Calls{"help", "info", "close"}));
}

// The store is a file of the test's own folder only where it is no registry: on Windows these
// would reach the user's own records (the Windows face's test checks them in a Wine folder).
#ifndef _WIN32
// Whether one of the calls holds part.
bool AnyHolds(const Calls& calls, const std::string& part) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return Holds(call, part); });
}

class MainWindowStoreTest : public MainWindowLogicTest {
  protected:
    // The old value is copied before setenv runs, because the pointer from getenv need not stay
    // valid after the environment changes.
    MainWindowStoreTest() : previous_(Of(std::getenv("XDG_CONFIG_HOME"))) {
        setenv("XDG_CONFIG_HOME", (temp_ / "config").c_str(), 1);
    }
    // Back to the place out of reach that the test program set, for the tests after this one.
    ~MainWindowStoreTest() override {
        // An unset variable and one set to an empty text are different states, and the optional
        // keeps them apart.
        if (previous_) {
            setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    static void WriteStore(const std::string& key, const std::string& subKey,
                           const std::string& name, const std::string& value) {
        dvReg::TRegWrite().Write(dvReg::RootKey::CurrentUser, key, subKey, name, value);
    }

    TempDir temp_;

  private:
    // Building a std::string from a null pointer is undefined, so an unset variable becomes
    // nullopt first.
    static std::optional<std::string> Of(const char* value) {
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::optional<std::string> previous_;
};

TEST_F(MainWindowStoreTest, CreationWritesTheRecordsThatActivationReadsTheAddressesFrom) {
    face::MainWindowLogic logic(view_, std::nullopt);
    // Has to come before FormActivate: the store starts empty here, and activation reads what
    // creation wrote.
    logic.FormCreate();
    logic.FormActivate();

    logic.Run(Command::Email);
    logic.Run(Command::Homepage);

    EXPECT_EQ(dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kProgramKey,
                                     StartupRecords::kProgramSubKey, "Naam"),
              "Zarvelingtop");
    EXPECT_TRUE(AnyHolds(view_.calls, "open mailto:"));
    EXPECT_TRUE(AnyHolds(view_.calls, "open https://"));
}

// The cases cover what may be opened. An empty contact still gives a bare "mailto:", and a quote
// and a blank in it become %22 and %20. An empty homepage, a file: address and a plain path open
// nothing.
TEST_F(MainWindowStoreTest, TheAddressesAreReadAtEveryActivationAndOnlyAWebHomepageGoes) {
    face::MainWindowLogic logic(view_, std::nullopt);
    const struct {
        const char* contact;
        const char* homepage;
        std::vector<std::string> opened;
    } cases[] = {
        {"nieuw@drovanta.example",
         "http://nieuw.drovanta.example/pad?x=1",
         {"open mailto:nieuw@drovanta.example", "open http://nieuw.drovanta.example/pad?x=1"}},
        {"", "", {"open mailto:"}},
        {"a\" b", "file:///etc/passwd", {"open mailto:a%22%20b"}},
        {"x@y", "/usr/bin/xterm", {"open mailto:x@y"}},
    };
    for (const auto& storeCase : cases) {
        SCOPED_TRACE(storeCase.homepage);
        // The store lives as long as the whole test, so every case overwrites both records of the
        // case before.
        WriteStore(StartupRecords::kProgramKey, StartupRecords::kProgramSubKey, "Email",
                   storeCase.contact);
        WriteStore(StartupRecords::kMakerKey, "", "HomePage", storeCase.homepage);
        // Read at activation, not at the click.
        logic.FormActivate();
        // If the click read the store again, this address would turn up in the calls.
        WriteStore(StartupRecords::kMakerKey, "", "HomePage", "https://later.example/");
        // Drops the panel calls made by FormActivate, leaving just what the two commands do.
        view_.calls.clear();

        logic.Run(Command::Email);
        logic.Run(Command::Homepage);

        EXPECT_EQ(view_.calls, storeCase.opened);
    }
}
#endif

}  // namespace
