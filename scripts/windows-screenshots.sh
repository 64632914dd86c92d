#!/usr/bin/env bash
# Saves pictures of the Win32 windows, drawn under Wine on an X server of its own, as PNG files:
# the main window with examples/site as its start directory, Help, Info once its brand word has
# risen, and the Dutch Open dialog.
#   scripts/windows-screenshots.sh WINDOWS_BUILD OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 WINDOWS_BUILD OUTPUT_FOLDER" >&2; exit 2; }
windows_build=$(realpath "$1")
shots=$windows_build/tests/win32/win32_screenshots.exe
[ -f "$shots" ] || { echo "build $shots first" >&2; exit 2; }
. scripts/wine-display.sh
mkdir -p "$2"
output=$(realpath "$2")
trap stop_wine_display EXIT
start_wine_display "$windows_build/wine-screenshots" "$shots"
rm -f "$output"/*.bmp
LANG=nl_NL.UTF-8 $wine "$shots" "$(windows_path "$output")" "$(windows_path examples/site)"
python3 scripts/bmp-to-png.py "$output"/*.bmp
rm -f "$output"/*.bmp
