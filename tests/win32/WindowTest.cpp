// The Win32 window as a person meets it, under Wine on an X server: one process for every case,
// so that Wine starts once. The script that runs it (scripts/check-windows-window.sh) gives it a
// site to check (ZARVELINGTOP_SITE), a file where the stand-in for the browser and the mail program
// notes what the shell handed it (ZARVELINGTOP_RECORDED), and afterwards holds the report and the
// records against the Linux checker's and the design.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FaceTexts.h"
#include "WinText.h"
#include "WindowProbe.h"
#include "tZarvelingtop.h"

namespace {

using namespace std::chrono_literals;

// An unset variable and an empty one both come back as an empty string, so a caller needs one
// check, empty(), before it relies on the value. The null test has to come first, since a
// std::string may not be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Asks for the length first and then for the text. The length sits in the low word of the answer
// and the drawing style in the high word, hence LOWORD. The buffer has one place more for the
// closing null that SB_GETTEXTW writes, and the last resize cuts it off again: "  berichten" has
// 11 characters, is read into 12 and returned as 11.
std::wstring StatusText(HWND statusBar, WPARAM panel) {
    const auto length = LOWORD(SendMessageW(statusBar, SB_GETTEXTLENGTHW, panel, 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(statusBar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

// The numbers are the right edges of the first two panels within the bar, not their widths. Should
// the bar have fewer than two panels, the edges left unfilled stay 0.
std::vector<int> StatusEdges(HWND statusBar) {
    int edges[2] = {};
    SendMessageW(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    return {edges[0], edges[1]};
}

// Compares whole texts, mnemonic ampersands and leading spaces included. The cases that look for a
// part of a text use find on each text instead.
bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
    for (const std::wstring& candidate : texts) {
        if (candidate == text) {
            return true;
        }
    }
    return false;
}

// A main window as the program starts it, shown and activated.
class WindowTest : public ::testing::Test {
  protected:
    // A failed ASSERT returns from this function alone, not from the case that called it. That is
    // why the cases wrap the call in ASSERT_NO_FATAL_FAILURE: without it they would go on with a
    // window that did not come up.
    void Open(std::optional<std::string> argument = std::nullopt) {
        window_ = std::make_unique<TfrmZarvelingtop>(std::move(argument));
        window_->Show();
        // The default text in the first panel serves as the sign that the window was activated, so
        // a case starts from settled panels.
        ASSERT_TRUE(Pump([&] { return StatusText(Status(), 0) == L"  berichten"; }))
            << "the window was never activated";
    }

    // Also runs after a case that failed halfway, so the window may be missing or already closed.
    // The order matters: Pump dispatches through window_, so the handle must be gone before the
    // object is released.
    void TearDown() override {
        if (window_ != nullptr && IsWindow(Main())) {
            window_->Command(kAfsluiten);
            Pump([&] { return !IsWindow(Main()); });
        }
        window_.reset();
        // The quit that the closed window posted ends no later case.
        MSG message;
        // Takes what is left for the thread and its windows without dispatching it. All cases run
        // on this one thread and share its queue.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Needs window_ to be set, as each message passes through its Dispatch. It may be called from
    // inside a WhenShown action too, where it runs as a loop within the modal one.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        return PumpUntil([&](MSG& message) { window_->Dispatch(message); }, done, limit);
    }

    // Presses a key as the keyboard does: F10 arrives as a system key.
    void Press(WORD key) {
        // Both halves of the keystroke are posted, not sent, so that they come through the message
        // loop and Dispatch, where the keys are handled. Press therefore returns before anything
        // has happened, and the caller has to follow it with Pump or Settle.
        const UINT message = key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
        PostMessageW(Main(), message, key, 1);
        PostMessageW(Main(), message == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, key,
                     static_cast<LPARAM>(0xC0000001));
    }

    // Runs one round of the loop, so that a posted key or command reaches its handler, which
    // may show a modal window and return only when it has closed.
    void Settle() {
        // The condition is never met, so this runs for the full 300 ms and the false that comes
        // back means nothing.
        Pump([] { return false; }, 300ms);
    }

    // Puts other texts in both panels, so that PanelsShowDefaults afterwards proves a reset.
    // Without this the check would also pass on panels that nobody had touched.
    void ScribbleOnPanels() {
        SendMessageW(Status(), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"oud bericht"));
        SendMessageW(Status(), SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L"oude tijd"));
    }
    bool PanelsShowDefaults() {
        return StatusText(Status(), 0) == L"  berichten" &&
               StatusText(Status(), 1) == L"  (dd:uu:mm:ss)";
    }

    HWND Main() const { return window_->handle(); }
    HWND Status() const { return window_->statusBar(); }

    static inline const int kOpenen = TfrmZarvelingtop::CommandIdOf(face::Command::Openen);
    static inline const int kUitvoeren = TfrmZarvelingtop::CommandIdOf(face::Command::Uitvoeren);
    static inline const int kAfsluiten = TfrmZarvelingtop::CommandIdOf(face::Command::Afsluiten);

    std::unique_ptr<TfrmZarvelingtop> window_;
};

TEST_F(WindowTest, ControlsSitWhereTheFormPutsThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The bars leave a margin of one pixel all round: 1 + 359 = 360 of the 361 across, and for the
    // status bar below 94 + 28 = 122 of the 123 down.
    EXPECT_EQ(ClientSize(Main()).cx, 361);
    EXPECT_EQ(ClientSize(Main()).cy, 123);
    EXPECT_EQ(WindowText(Main()), L"Zarvelingtop");
    const LONG_PTR style = GetWindowLongPtrW(Main(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    const HWND toolBar = window_->toolBar();
    const RECT bar = PlaceInParent(toolBar);
    EXPECT_EQ(bar.left, 1);
    EXPECT_EQ(bar.top, 1);
    EXPECT_EQ(bar.right - bar.left, 359);
    EXPECT_EQ(bar.bottom - bar.top, 28);
    // Each left is the one before plus its width: 0 + 8 = 8, 8 + 71 = 79, 79 + 18 = 97, and so on
    // to 275. A change to one width moves all that follow. A null caption skips the checks of text
    // and height, for the narrow gaps and also for the 71 wide item at index 3.
    const int lefts[] = {0, 8, 79, 97, 168, 186, 257, 275};
    const int widths[] = {8, 71, 18, 71, 18, 71, 18, 71};
    const wchar_t* captions[] = {nullptr, L"Openen",      nullptr, nullptr,
                                 nullptr, L" Uitvoeren ", nullptr, L"Afsluiten"};
    ASSERT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), 8);
    for (WPARAM item = 0; item < 8; ++item) {
        SCOPED_TRACE(item);
        RECT place{};
        SendMessageW(toolBar, TB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&place));
        EXPECT_EQ(place.left, lefts[item]);
        EXPECT_EQ(place.right - place.left, widths[item]);
        if (captions[item] != nullptr) {
            wchar_t text[32] = {};
            // TB_GETITEMRECT above takes an index, but this message takes a command number, and
            // the buttons are numbered from 100 by position: the item at index 1 is asked for as
            // 101.
            SendMessageW(toolBar, TB_GETBUTTONTEXTW, 100 + item, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(std::wstring(text), captions[item]);
            EXPECT_EQ(place.bottom - place.top, 21);
        }
    }

    const RECT status = PlaceInParent(Status());
    EXPECT_EQ(status.left, 1);
    EXPECT_EQ(status.top, 94);
    EXPECT_EQ(status.right - status.left, 359);
    EXPECT_EQ(status.bottom - status.top, 28);
    // As right edges these make the first panel 239 wide and the second 358 - 239 = 119.
    EXPECT_EQ(StatusEdges(Status()), (std::vector<int>{239, 358}));
    EXPECT_TRUE(PanelsShowDefaults());

    const HWND label = GetDlgItem(Main(), 4);
    EXPECT_EQ(WindowText(label), Wide(face::kFieldLabelCaption));
    const RECT labelPlace = PlaceInParent(label);
    EXPECT_EQ(labelPlace.left, 15);
    EXPECT_EQ(labelPlace.top, 42);
    // With the bitmap face of "MS Sans Serif" (Debian's fonts-wine) the caption measures as
    // designed; a stand-in face may be wider, and the label grows with it.
    EXPECT_GE(labelPlace.right - labelPlace.left, 291);
    // The font has to be selected into a device context to learn which face the system really
    // chose. The font's own description would only repeat the name that was asked for.
    const HDC dc = GetDC(label);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    wchar_t faceName[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, faceName);
    ReleaseDC(label, dc);
    if (std::wstring(faceName) == L"MS Sans Serif") {
        EXPECT_EQ(labelPlace.right - labelPlace.left, 291);
    }
    std::cout << "label font: " << Utf8(faceName) << ", width "
              << labelPlace.right - labelPlace.left << '\n';

    const HWND field = window_->field();
    const RECT fieldPlace = PlaceInParent(field);
    EXPECT_EQ(fieldPlace.left, 15);
    EXPECT_EQ(fieldPlace.top, 57);
    EXPECT_EQ(fieldPlace.right - fieldPlace.left, 334);
    EXPECT_EQ(fieldPlace.bottom - fieldPlace.top, 21);
    EXPECT_FALSE(IsWindowEnabled(field));
    EXPECT_EQ(WindowText(field), L"");
}

TEST_F(WindowTest, F1ShowsHelpModallyAndClosingItResetsThePanels) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ScribbleOnPanels();
    const HWND help = window_->help();
    // Has to stand before the key is pressed: Help runs its own loop inside Dispatch, so code
    // after the Pump call is not reached until the window has closed. The checks therefore run
    // from the timer, while Help is open.
    WhenShown closer([&] { return help; },
                     [&](HWND shown) {
                         EXPECT_EQ(ClientSize(shown).cx, 457);
                         EXPECT_EQ(ClientSize(shown).cy, 207);
                         EXPECT_EQ(WindowText(shown), L"Help");
                         EXPECT_FALSE(IsWindowEnabled(Main())) << "Help is not modal";
                         // The memo holds its lines as one text with a line break between them and
                         // none at the end, so two lines a and b are expected as a\r\nb.
                         std::wstring lines = Wide(face::kHelpLines[0]);
                         for (std::size_t i = 1; i < face::kHelpLines.size(); ++i) {
                             lines += L"\r\n" + Wide(face::kHelpLines[i]);
                         }
                         const std::vector<std::wstring> texts = DescendantTexts(shown);
                         EXPECT_TRUE(Contains(texts, L"Uitleg bij dit programma :"));
                         EXPECT_TRUE(Contains(texts, lines));
                         const HWND memo = FindWindowExW(shown, nullptr, L"EDIT", nullptr);
                         EXPECT_FALSE(IsWindowEnabled(memo));
                         const RECT memoPlace = PlaceInParent(memo);
                         EXPECT_EQ(memoPlace.left, 12);
                         EXPECT_EQ(memoPlace.top, 30);
                         const HWND sluiten = GetDlgItem(shown, 1);
                         EXPECT_EQ(WindowText(sluiten), L"Sluiten");
                         EXPECT_EQ(PlaceInParent(sluiten).left, 369);
                         EXPECT_EQ(PlaceInParent(sluiten).top, 3);
                         // Comes last, since the click is sent and has been handled by the time
                         // the call returns.
                         SendMessageW(sluiten, BM_CLICK, 0, 0);
                     });
    Press(VK_F1);
    ASSERT_TRUE(Pump([&] { return closer.done() && !IsWindowVisible(help); }));
    Settle();
    EXPECT_TRUE(IsWindowEnabled(Main()));
    EXPECT_TRUE(PanelsShowDefaults());
}

TEST_F(WindowTest, F12ShowsInfoAndTheBrandWordRisesInTealAndTurnsBlue) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const HWND info = window_->info();
    // The brand word's label lies in the second panel.
    const HWND programma = FindWindowExW(info, nullptr, L"ZarvelingtopPanel", nullptr);
    // The search goes on after the first panel, which makes this the second one among the
    // children.
    const HWND copyRight = FindWindowExW(info, programma, L"ZarvelingtopPanel", nullptr);
    const HWND software = GetDlgItem(copyRight, 109);
    ASSERT_NE(software, nullptr);

    // Watched from a thread of its own: the rise holds the window's thread while it plays.
    struct Sample {
        std::chrono::steady_clock::time_point when;
        int top;
        bool teal;
        bool blue;
    };
    // Needs no lock: the watcher alone adds to it while it runs, and this thread reads it after
    // the join.
    std::vector<Sample> samples;
    std::atomic<bool> watching = true;
    std::thread watcher([&] {
        while (watching) {
            RECT label{};
            RECT panel{};
            GetWindowRect(software, &label);
            GetWindowRect(copyRight, &panel);
            // Both rectangles are in screen coordinates, so the difference is the label's place in
            // its panel wherever the window stands. It starts at 127 and ends at 82.
            const int top = label.top - panel.top;
            if (IsWindowVisible(info) && top < 127 && label.bottom > label.top) {
                const Picture picture = Capture(software);
                samples.push_back({std::chrono::steady_clock::now(), top,
                                   picture.Holds(RGB(0, 128, 128)), picture.Holds(RGB(0, 0, 255))});
            } else if (IsWindowVisible(info)) {
                // Samples without a picture count as well: those at 127 mark the last moment
                // before the word moved.
                samples.push_back({std::chrono::steady_clock::now(), top, false, false});
            }
            Sleep(5);
        }
    });
    WhenShown closer(
        [&] { return info; },
        [&](HWND shown) {
            EXPECT_EQ(ClientSize(shown).cx, 184);
            EXPECT_EQ(ClientSize(shown).cy, 239);
            EXPECT_EQ(WindowText(shown), L"Informatie");
            EXPECT_FALSE(GetWindowLongPtrW(shown, GWL_STYLE) & WS_SYSMENU);
            const std::vector<std::wstring> texts = DescendantTexts(shown);
            for (const wchar_t* text : {L"Zarvelingtop", L"versie 1.00", L"10 september 2006",
                                        L"Inlichtingen bij :", L"Drovanta", L"Sluiten"}) {
                EXPECT_TRUE(Contains(texts, text)) << Utf8(text);
            }
            // Escape leaves it open: only Sluiten closes it.
            SendMessageW(shown, WM_COMMAND, IDCANCEL, 0);
            EXPECT_TRUE(IsWindowVisible(shown));
            // Holds the window open with the word at its end place, so that the watcher, which
            // looks about every 5 ms, can still catch it in blue before the click hides it.
            Sleep(100);
            SendMessageW(GetDlgItem(shown, 1), BM_CLICK, 0, 0);
        });
    Press(VK_F12);
    // The outcome is kept and asserted after the join. Leaving the case here with the thread still
    // running would destroy a joinable std::thread, which ends the whole process.
    const bool closed = Pump([&] { return closer.done() && !IsWindowVisible(info); });
    watching = false;
    watcher.join();
    ASSERT_TRUE(closed);

    ASSERT_FALSE(samples.empty());
    // From the last sample before the word moved to the first at the top: never shorter than the
    // rise itself, however late the samples were taken.
    std::optional<std::chrono::steady_clock::time_point> lastStill;
    bool moved = false;
    std::optional<std::chrono::steady_clock::time_point> risen;
    bool tealMidRise = false;
    bool blueAtTop = false;
    int lowestTop = 1000;
    for (const Sample& sample : samples) {
        lowestTop = std::min(lowestTop, sample.top);
        // Once set it stays set, so lastStill keeps the time of the last sample before the first
        // step. With tops of 127, 127, 124 and 121 that is the second sample.
        moved |= sample.top < 127;
        if (!moved) {
            lastStill = sample.when;
        }
        if (sample.top == 82 && !risen) {
            risen = sample.when;
        }
        tealMidRise |= sample.top > 82 && sample.top < 127 && sample.teal;
        blueAtTop |= sample.top == 82 && sample.blue;
    }
    EXPECT_EQ(lowestTop, 82);
    EXPECT_TRUE(tealMidRise) << "no teal pixel while the word rose";
    EXPECT_TRUE(blueAtTop) << "no blue pixel once the word stood at 82";
    // Both ends must have been seen before they are dereferenced below. A watcher that saw no
    // sample at 127 fails here.
    ASSERT_TRUE(lastStill && risen);
    const auto rise = std::chrono::duration_cast<std::chrono::milliseconds>(*risen - *lastStill);
    std::cout << "the rise took at most " << rise.count() << " ms, " << samples.size()
              << " samples\n";
    // Fourteen pauses of 20 ms lie between the first step and the last.
    EXPECT_GE(rise.count(), 14 * 20 - 10);
}

TEST_F(WindowTest, TheOpenDialogSpeaksDutchAndGivesTheChosenFilesFolder) {
    const std::string site = Environment("ZARVELINGTOP_SITE");
    ASSERT_FALSE(site.empty()) << "ZARVELINGTOP_SITE names no site";
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<std::wstring> texts;
    std::wstring title;
    WhenShown chooser(ShownDialog, [&](HWND dialog) {
        // The dialog fills its controls after it shows.
        Pump([&] { return !WindowText(GetDlgItem(dialog, IDCANCEL)).empty(); }, 5s);
        Settle();
        // Title and texts are copied while the dialog is open and compared after it has closed,
        // when its controls can no longer be asked.
        title = WindowText(dialog);
        texts = DescendantTexts(dialog);
        const std::wstring page = Wide(site + "\\index.htm");
        // The name field: a combined box in the newer layout, a plain field in the older.
        SetDlgItemTextW(dialog, cmb13, page.c_str());
        // Whichever of the two controls the layout lacks, its call fails without effect and the
        // other one carries the name.
        SetDlgItemTextW(dialog, edt1, page.c_str());
        // Posted, so that this action returns first and the dialog closes from its own loop.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ScribbleOnPanels();
    window_->Command(kOpenen);
    ASSERT_TRUE(Pump([&] { return chooser.done() && ShownDialog() == nullptr; }));
    Settle();

    EXPECT_EQ(title, L"Klik op een HTML bestand");
    // Gathered for the failure message alone, to show what the dialog did say.
    std::string shown;
    for (const std::wstring& text : texts) {
        shown += " \"" + Utf8(text) + '"';
    }
    for (const wchar_t* text : {L"&Zoeken in:", L"Bestands&naam:", L"Annuleren"}) {
        EXPECT_TRUE(Contains(texts, text)) << Utf8(text) << " is not among" << shown;
    }
    bool filterShown = false;
    for (const std::wstring& text : texts) {
        filterShown |= text.find(L"HTML bestanden (*.htm;*.html)") != std::wstring::npos;
    }
    EXPECT_TRUE(filterShown) << "the filter of both extensions is not shown";
    // The file chosen was index.htm in the site, and the field must hold the folder without it.
    EXPECT_EQ(WindowText(window_->field()), Wide(site));
    EXPECT_TRUE(PanelsShowDefaults());
}

TEST_F(WindowTest, RunChecksTheSiteAndShowsHowItEnded) {
    const std::string site = Environment("ZARVELINGTOP_SITE");
    ASSERT_FALSE(site.empty()) << "ZARVELINGTOP_SITE names no site";
    ASSERT_NO_FATAL_FAILURE(Open(site));
    EXPECT_EQ(WindowText(window_->field()), Wide(site));

    window_->Command(kUitvoeren);

    // Checked without pumping first, so this case counts on Command returning after the run has
    // ended.
    EXPECT_EQ(StatusText(Status(), 0), L"  voor details zie : NotZarvelingtop.txt");
    // The time differs from run to run, so the check is that the default text has gone.
    EXPECT_NE(StatusText(Status(), 1), L"  (dd:uu:mm:ss)");
    std::ifstream report(std::filesystem::path(Wide(site + "\\NotZarvelingtop.txt")));
    EXPECT_TRUE(report.good());
}

TEST_F(WindowTest, AFailedRunShowsTheErrorBoxAndTheWindowCarriesOn) {
    const std::string site = Environment("ZARVELINGTOP_SITE");
    ASSERT_FALSE(site.empty());
    // The case counts on the site having no folder of this name.
    const std::string missing = site + "\\weg";
    ASSERT_NO_FATAL_FAILURE(Open(missing));
    std::vector<std::wstring> texts;
    WhenShown box(ShownDialog, [&](HWND shown) {
        texts = DescendantTexts(shown);
        EXPECT_EQ(WindowText(shown), L"Zarvelingtop");
        PostMessageW(shown, WM_COMMAND, IDOK, 0);
    });
    window_->Command(kUitvoeren);
    ASSERT_TRUE(Pump([&] { return box.done() && ShownDialog() == nullptr; }));
    bool named = false;
    for (const std::wstring& text : texts) {
        // The path stands somewhere within the message, so a part is searched for and not a whole
        // text.
        named |= text.find(Wide(missing)) != std::wstring::npos;
    }
    EXPECT_TRUE(named) << "the error box does not name the folder";
    EXPECT_TRUE(IsWindowEnabled(Main()));
    EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(WindowTest, F10AndF11HandTheStoredAddressesToTheShell) {
    const std::string recorded = Environment("ZARVELINGTOP_RECORDED");
    ASSERT_FALSE(recorded.empty()) << "ZARVELINGTOP_RECORDED names no file";
    // Lines from an earlier run would otherwise satisfy the wait below at once. When there is no
    // such file the call fails and changes nothing.
    DeleteFileW(Wide(recorded).c_str());
    ASSERT_NO_FATAL_FAILURE(Open());

    Press(VK_F10);
    // Lets F10 reach its handler before F11 is posted.
    Settle();
    Press(VK_F11);

    std::vector<std::string> lines;
    // The stand-ins start as programs of their own.
    Pump(
        [&] {
            std::ifstream in(std::filesystem::path(Wide(recorded)));
            std::string line;
            // Each poll reads the file again from the start, so the lines of the poll before must
            // go or they would count twice.
            lines.clear();
            while (std::getline(in, line)) {
                lines.push_back(line);
            }
            return lines.size() >= 2;
        },
        30s);
    // The two programs run on their own and may write in either order. Sorting puts https before
    // mailto, whichever came first. If the wait ran out, the comparison fails and shows the lines
    // that did arrive.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"https://www.drovanta.example/",
                                               "mailto:zarvelingtop@drovanta.example"}));
}

}  // namespace

int main(int argc, char** argv) {
    const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                           ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    // Registers the classes of the tool bar and the status bar, which must exist before the first
    // case creates its window.
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    // Gives 0 when the cases pass and 1 otherwise, which becomes the exit code for the script that
    // runs this.
    return RUN_ALL_TESTS();
}
