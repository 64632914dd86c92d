# Sourced by the scripts that show Windows programs under Wine: an X server of its own, and a
# Wine folder whose server starts inside that session (a server left from outside it makes the
# next window never appear).
#   start_wine_display WINE_FOLDER PROGRAM   sets DISPLAY, WINEPREFIX, WINEDEBUG and $wine, the
#                                            Wine that runs PROGRAM (64- or 32-bit)
#   stop_wine_display                        ends the Wine server and the X server again
# The Wine folder gets the bitmap fonts of Debian's fonts-wine, so that "MS Sans Serif" is the
# real face, and Wine draws the windows' frames itself, as no window manager runs.

wine_xvfb_pid=

# The Wine for a Windows program: wine64 for a 64-bit one, wine (Debian's wine32) for a 32-bit one,
# told by the PE header's magic number (0x20b or 0x10b).
windows_loader() {
    local header magic
    header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    magic=$(od -An -t x2 -j $((header + 24)) -N 2 "$1" | tr -d ' ')
    case "$magic" in
        020b) echo /usr/lib/wine/wine64 ;;
        010b) echo /usr/lib/wine/wine ;;
        *) echo "$1: no Windows program" >&2; return 1 ;;
    esac
}

start_wine_display() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    local loader
    loader=$(windows_loader "$2")
    [ -x "$loader" ] || { echo "$2 needs $loader (scripts/setup.sh windows)" >&2; return 1; }
    # Without the preloader that Debian only suggests, a start now and then finds the place of
    # Windows's shared data taken by the randomised layout of the process: setarch -R keeps it.
    wine="setarch $(uname -m) -R $loader"
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    wine_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(head -n 1 "$display_file")
    rm -f "$display_file"
    [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
    timeout 60 $wine wineboot --init
    timeout 60 /usr/lib/wine/wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    $wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
}

stop_wine_display() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    if [ -n "$wine_xvfb_pid" ]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
        wine_xvfb_pid=
    fi
}

# The Windows spelling of a path of this machine: Wine shows its root as the drive Z:.
windows_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}
