#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "WinText.h"
#include "tZarvelingtop.h"

// The program's entry: the common controls, the main window with its first command-line
// argument, and the message loop until the main window closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                           ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // The first argument as the system split the command line, unchanged; further ones are
    // ignored.
    std::optional<std::string> argument;
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count > 1) {
            argument = Utf8(arguments[1]);
        }
        LocalFree(arguments);
    }

    TfrmZarvelingtop frmZarvelingtop(argument);
    frmZarvelingtop.Show();
    return frmZarvelingtop.Run();
}
