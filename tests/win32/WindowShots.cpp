// WindowShots FOLDER [START_DIRECTORY]: draws the Win32 windows on the screen as a user first
// meets them and saves each, frame and all, as a BMP file in FOLDER: the main window (with the
// start directory, when one is given), Help, Info once its brand word has risen, and the Open
// dialog. make windows-screenshots turns them into PNG files.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "WinText.h"
#include "WindowProbe.h"
#include "tZarvelingtop.h"

namespace {

const int kOpenen = TfrmZarvelingtop::CommandIdOf(face::Command::Openen);
const int kHelp = TfrmZarvelingtop::CommandIdOf(face::Command::Help);
const int kInfo = TfrmZarvelingtop::CommandIdOf(face::Command::Info);

bool Save(HWND window, const std::wstring& folder, const wchar_t* name) {
    const bool saved = SaveBitmap(Capture(window), folder + L"\\" + name + L".bmp");
    std::fwprintf(saved ? stdout : stderr, L"%ls %ls\n", saved ? L"saved" : L"could not save",
                  name);
    return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: WindowShots FOLDER [START_DIRECTORY]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                           ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    std::optional<std::string> argument;
    if (argc > 2) {
        argument = Utf8(argv[2]);
    }
    TfrmZarvelingtop window(argument);
    window.Show();
    const auto dispatch = [&](MSG& message) { window.Dispatch(message); };
    const auto settle = [&] {
        PumpUntil(
            dispatch, [] { return false; }, std::chrono::milliseconds(500));
    };
    settle();
    bool saved = Save(window.handle(), folder, L"frmZarvelingtop");

    // Each modal window is saved from inside its own loop, then closed.
    const auto saveModal = [&](int command, const std::function<HWND()>& find, const wchar_t* name,
                               const std::function<void(HWND)>& close) {
        WhenShown shot(find, [&](HWND shown) {
            PumpUntil(
                dispatch, [] { return false; }, std::chrono::milliseconds(300));
            saved &= Save(shown, folder, name);
            close(shown);
        });
        window.Command(command);
        PumpUntil(dispatch, [&] { return shot.done(); });
        settle();
    };
    const auto clickSluiten = [](HWND shown) {
        SendMessageW(GetDlgItem(shown, 1), BM_CLICK, 0, 0);
    };
    saveModal(
        kHelp, [&] { return window.help(); }, L"frmHelp", clickSluiten);
    saveModal(
        kInfo, [&] { return window.info(); }, L"frmdvInfoTool", clickSluiten);
    saveModal(kOpenen, ShownDialog, L"odlgZarvelingtop",
              [](HWND shown) { PostMessageW(shown, WM_COMMAND, IDCANCEL, 0); });
    return saved ? 0 : 1;
}
