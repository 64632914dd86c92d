#!/usr/bin/env bash
# Makes the Windows installer of both programs with NSIS, then tests it under Wine in a Wine
# folder of its own, for the current user and for everyone in turn: a silent install puts the
# programs and the Start-menu entry in place, the window started from the installed copy records
# that folder as its Path, and a silent uninstall leaves nothing of it behind.
#   scripts/make-windows-installer.sh WINDOWS_BUILD   (with WINDOWS_BUILD/x86_64 and /i686 built)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 WINDOWS_BUILD" >&2; exit 2; }
windows_build=$(realpath "$1")
for arch in x86_64 i686; do
    for program in src/win32/zarvelingtop.exe src/cli/zarvelingtop-cli.exe; do
        [ -f "$windows_build/$arch/$program" ] || { echo "build $arch/$program first" >&2; exit 2; }
    done
done

# makensis takes the programs from one folder per build.
staging=$windows_build/installer
rm -rf "$staging"
mkdir -p "$staging/x64" "$staging/x86"
for pair in x86_64:x64 i686:x86; do
    cp "$windows_build/${pair%%:*}/src/win32/zarvelingtop.exe" \
        "$windows_build/${pair%%:*}/src/cli/zarvelingtop-cli.exe" "$staging/${pair##*:}/"
done
installer=$windows_build/zarvelingtop-1.00-setup.exe
makensis -V2 -DX64_FOLDER="$staging/x64" -DX86_FOLDER="$staging/x86" \
    -DICON="$PWD/data/zarvelingtop.ico" -DOUTFILE="$installer" src/win32/Zarvelingtop.nsi
echo "made $installer"

. scripts/wine-display.sh
if [ ! -x "$(windows_loader "$installer")" ]; then
    echo "No 32-bit Wine (Debian's wine32:i386) to run the installer: it is made, not tested."
    exit 0
fi
trap stop_wine_display EXIT
rm -rf "$windows_build/wine-installer"
start_wine_display "$windows_build/wine-installer" "$installer"
wine64="setarch $(uname -m) -R /usr/lib/wine/wine64"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvelingtop'
program_key='HKCU\Software\Drovanta\Zarvelingtop\1.00\Programma'

# The data of a value as reg query shows it, or nothing; the 64-bit view, where the installer
# writes on a 64-bit Windows.
registry_value() {
    $wine64 reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

fail() {
    echo "installer, $mode: $*" >&2
    exit 1
}

for mode in CurrentUser AllUsers; do
    if [ $mode = CurrentUser ]; then root=HKCU; else root=HKLM; fi
    $wine "$installer" /S /$mode
    timeout 60 /usr/lib/wine/wineserver -w
    folder=$(registry_value "$root\\$uninstall_key" InstallLocation)
    [ -n "$folder" ] || fail "no uninstall entry in $root"
    unix_folder=$($wine winepath -u "$folder" | tr -d '\r')
    for file in zarvelingtop.exe zarvelingtop-cli.exe uninstall.exe; do
        [ -f "$unix_folder/$file" ] || fail "$file not installed in $folder"
    done
    menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Zarvelingtop/Zarvelingtop.lnk')
    [ -n "$menu" ] || fail "no Start-menu entry"
    case $mode:$menu in
        CurrentUser:*/users/*/AppData/*|AllUsers:*/ProgramData/*) ;;
        *) fail "the Start-menu entry is not the $mode one: $menu" ;;
    esac
    echo "installer, $mode: installed in $folder, Start-menu entry $menu"

    # The installed window records its own folder, then closes as the user closes it.
    $wine64 "$unix_folder/zarvelingtop.exe" &
    window=$!
    for _ in $(seq 300); do
        [ "$(registry_value "$program_key" Path)" = "$folder\\" ] && break
        sleep 0.1
    done
    [ "$(registry_value "$program_key" Path)" = "$folder\\" ] ||
        fail "the installed window recorded Path $(registry_value "$program_key" Path)"
    $wine64 taskkill /IM zarvelingtop.exe >/dev/null
    wait "$window" || fail "the installed window did not end well"
    echo "installer, $mode: the installed window records Path $folder\\"

    $wine "$unix_folder/uninstall.exe" /S /$mode
    timeout 60 /usr/lib/wine/wineserver -w
    [ ! -e "$unix_folder" ] || fail "$folder is left: $(ls -A "$unix_folder")"
    [ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Zarvelingtop*')" ] ||
        fail "Start-menu entries are left"
    [ -z "$(registry_value "$root\\$uninstall_key" DisplayName)" ] || fail "the uninstall entry is left"
    [ -z "$(registry_value "$program_key" Path)" ] || fail "the program record is left"
    echo "installer, $mode: uninstalled, nothing left"
done
