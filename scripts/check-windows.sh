#!/usr/bin/env bash
# Runs a Windows build (64- or 32-bit) under Wine: its tests, then the checker on examples/site and
# on a folder with links to folders, each compared with what the Linux checker writes ("\" read
# as "/": Windows joins the page paths with "\").
#   scripts/check-windows.sh WINDOWS_BUILD LINUX_BUILD
# (for example build-windows/x86_64 and build, both built already)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 WINDOWS_BUILD LINUX_BUILD" >&2; exit 2; }
windows_build=$(realpath "$1")
linux_cli=$(realpath "$2")/src/cli/zarvelingtop-cli
windows_cli=$windows_build/src/cli/zarvelingtop-cli.exe
[ -x "$linux_cli" ] && [ -f "$windows_cli" ] || { echo "build both checkers first" >&2; exit 2; }

. scripts/wine-display.sh
export WINEPREFIX=$windows_build/wine WINEDEBUG=-all
# Without the preloader that Debian only suggests, a start now and then finds the place of
# Windows's shared data taken by the randomised layout of the process: setarch -R keeps it fixed.
wine="setarch $(uname -m) -R $(windows_loader "$windows_cli")"
# The first start makes the Wine folder; the tests that start together must not all try.
$wine wineboot --init
(cd "$windows_build" && ctest --output-on-failure -j "$(nproc)")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs both checkers on a copy each of the folder and compares exit status, output and report.
compare() {
    local name=$1
    shift
    mkdir -p "$work/linux" "$work/windows"
    cp -a "$work/$name" "$work/linux/$name"
    cp -a "$work/$name" "$work/windows/$name"
    local linux_status=0 windows_status=0
    (cd "$work/linux" && "$linux_cli" "$@" "$name" >../linux.out 2>/dev/null) || linux_status=$?
    (cd "$work/windows" && $wine "$windows_cli" "$@" "$name" >../windows.out 2>/dev/null) ||
        windows_status=$?
    # Windows writes CR LF to a file where Linux writes LF.
    tr -d '\r' <"$work/windows.out" | tr '\\' / | diff -u "$work/linux.out" - ||
        { echo "$name: the output differs" >&2; return 1; }
    tr '\\' / <"$work/windows/$name/NotZarvelingtop.txt" |
        diff -u "$work/linux/$name/NotZarvelingtop.txt" - ||
        { echo "$name: the report differs" >&2; return 1; }
    [ "$linux_status" -eq "$windows_status" ] ||
        { echo "$name: exit status $windows_status on Windows, $linux_status on Linux" >&2; return 1; }
    [ "$(grep -c '\\' "$work/windows/$name/NotZarvelingtop.txt")" -gt 0 ] ||
        { echo "$name: the Windows report joins no path with \\" >&2; return 1; }
    echo "$name: the same on Windows, exit status $windows_status"
}

cp -r examples/site "$work/site"
rm -f "$work/site/NotZarvelingtop.txt"
compare site

# A recursive check does not follow links to folders: a loop would never end. Wine shows these
# links as reparse points, as Windows shows its own links and junctions.
mkdir -p "$work/linked/sub" "$work/elsewhere"
echo '<a href="weg.htm">' >"$work/linked/sub/page.htm"
echo '<a href="ook-weg.htm">' >"$work/elsewhere/page.htm"
ln -s .. "$work/linked/sub/loop"
ln -s "$work/elsewhere" "$work/linked/elsewhere"
compare linked --recursive

# On a console: Wine gives a program a console when it runs in a terminal, which script(1) makes.
# The progress line is drawn there, and names beyond ASCII show as they are.
mkdir -p "$work/console"
printf '<a href="weg-\xc3\xa9.htm">\n' >"$work/console/caf$(printf '\xc3\xa9').htm"
status=0
shown=$(cd "$work" && LANG=C.UTF-8 script -qec "$wine '$windows_cli' console" /dev/null) ||
    status=$?
for text in "[1/1] café.htm" 'weg-é.htm --> in file: console\café.htm'; do
    grep -qF "$text" <<<"$shown" ||
        { echo "console: \"$text\" not shown in:" >&2; od -c <<<"$shown" >&2; exit 1; }
done
[ "$status" -eq 1 ] || { echo "console: exit status $status, not 1" >&2; exit 1; }
echo "console: progress and names shown, exit status 1"

# Ctrl+C on a console stops the run at the next page or link value, as SIGINT does on Linux: the
# report holds the lines found so far, whole, and the exit status is 130. It is pressed once the report has grown:
# the run has begun and is far from its end.
mkdir -p "$work/stop"
page=$(for link in $(seq 200); do echo "<a href=\"weg$link.htm\">"; done)
for number in $(seq -w 2000); do printf '%s\n' "$page" >"$work/stop/p$number.htm"; done
press_ctrl_c() {
    for _ in $(seq 3000); do
        [ -s "$work/stop/NotZarvelingtop.txt" ] && break
        sleep 0.02
    done
    printf '\003'
    sleep 2
}
status=0
shown=$(press_ctrl_c | (cd "$work" && LANG=C.UTF-8 script -qec "$wine '$windows_cli' -q stop" /dev/null)) ||
    status=$?
lines=$(wc -l <"$work/stop/NotZarvelingtop.txt")
if [ "$status" -ne 130 ] || [ "$lines" -eq 0 ] || [ "$lines" -ge 400000 ] ||
    [ "$(tail -c 2 "$work/stop/NotZarvelingtop.txt" | od -An -c | tr -d ' ')" != '\r\n' ] ||
    ! grep -qF "de controle is gestopt" <<<"$shown"; then
    echo "Ctrl+C: exit status $status, $lines report lines, shown:" >&2
    od -c <<<"$shown" | tail -20 >&2
    exit 1
fi
echo "Ctrl+C: stopped after $lines whole lines, exit status 130"
