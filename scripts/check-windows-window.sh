#!/usr/bin/env bash
# Runs the Win32 window (64- or 32-bit, as built) under Wine on an X server of its own: the window test program (sizes,
# places, texts, Help, Info and its rise, the Dutch Open dialog, a run, a failed run, F10 and F11
# reaching the shell through a stand-in that opens nothing), then holds the run's report against
# the Linux checker's and the start-up records in the registry against the design.
#   scripts/check-windows-window.sh WINDOWS_BUILD LINUX_BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 WINDOWS_BUILD LINUX_BUILD" >&2; exit 2; }
windows_build=$(realpath "$1")
linux_cli=$(realpath "$2")/src/cli/zarvelingtop-cli
tests=$windows_build/tests/win32
[ -x "$linux_cli" ] && [ -f "$tests/win32_window_tests.exe" ] ||
    { echo "build both first" >&2; exit 2; }
. scripts/wine-display.sh

work=$(mktemp -d)
trap 'stop_wine_display; rm -rf "$work"' EXIT
# A Wine folder of its own, made anew: the records must be those of this run.
rm -rf "$windows_build/wine-window"
start_wine_display "$windows_build/wine-window" "$tests/win32_window_tests.exe"

# The browser and the mail program: a stand-in that notes what it is handed.
recorder="\"$(windows_path "$tests/win32_address_recorder.exe")\" \"%1\""
for scheme in http https mailto; do
    $wine reg add "HKLM\\Software\\Classes\\$scheme\\shell\\open\\command" /ve /d "$recorder" /f \
        >/dev/null
done

cp -r examples/site "$work/site"
rm -f "$work/site/NotZarvelingtop.txt"
LANG=nl_NL.UTF-8 ZARVELINGTOP_SITE=$(windows_path "$work/site") \
    ZARVELINGTOP_RECORDED=$(windows_path "$work/recorded.txt") \
    $wine "$tests/win32_window_tests.exe"

# The run's report, line for line what the Linux checker writes for the same folder (the drive
# Z: dropped and "\" read as "/", as Windows names the pages).
mv "$work/site/NotZarvelingtop.txt" "$work/window-report.txt"
"$linux_cli" "$work/site" >/dev/null 2>&1 || [ $? -eq 1 ]
sed 's/Z:\\/\\/g' "$work/window-report.txt" | tr '\\' / |
    diff -u "$work/site/NotZarvelingtop.txt" - ||
    { echo "the window's report differs from the Linux checker's" >&2; exit 1; }
echo "the window's report is the Linux checker's"

# The records of the starts, as the registry holds them.
records=$($wine reg query 'HKCU\Software\Drovanta' /s | tr -d '\r')
expected_path=$(windows_path "$tests")\\
for value in 'Logo    REG_SZ    Drovanta' 'Versie    REG_SZ    4' \
    'HomePage    REG_SZ    https://www.drovanta.example/' 'Naam    REG_SZ    Zarvelingtop' \
    'Versie    REG_SZ    1.00' 'Datum    REG_SZ    10 september 2006' \
    'Email    REG_SZ    zarvelingtop@drovanta.example' "Path    REG_SZ    $expected_path"; do
    grep -qF -- "$value" <<<"$records" ||
        { echo "the registry lacks \"$value\":" >&2; echo "$records" >&2; exit 1; }
done
grep -qF 'HKEY_CURRENT_USER\Software\Drovanta\Zarvelingtop\1.00\Programma' <<<"$records" ||
    { echo "the program record is not where it belongs:" >&2; echo "$records" >&2; exit 1; }
echo "the registry holds both records"
