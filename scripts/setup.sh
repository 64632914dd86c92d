#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, test, package and benchmark (the
# package tools: dpkg-dev for the library dependencies, man-db to check the manual pages,
# desktop-file-utils for the desktop entry, bash-completion for the completion; python3-html5lib
# and python3-tinycss2 for the tests that hold the HTML and the CSS reading against them,
# python3-jsonschema for the test that holds the SARIF log against its schema; libtomlplusplus-dev, whose headers read the config file, for
# the Windows programs too); installs only what is missing, so a second
# run does nothing. Works as root, and through sudo otherwise.
#   scripts/setup.sh            what the Linux programs need
#   scripts/setup.sh windows    that, and what the Windows programs need: the mingw-w64
#                               cross-compilers, GoogleTest's sources to build for them, Wine to
#                               run their tests (64- and 32-bit: the i386 architecture is added
#                               for Debian's wine32), the bitmap fonts the window is designed in
#                               (fonts-wine) and NSIS for the installer (about 2 GB installed,
#                               which a Linux build does without: only make windows and CI ask
#                               for them)
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev
    libtomlplusplus-dev
    xvfb xauth libxcb1-dev
    fonts-liberation qt6-translations-l10n
    clang-14 libclang-rt-14-dev
    locales
    dpkg-dev man-db desktop-file-utils bash-completion
    python3-html5lib python3-jsonschema python3-tinycss2
)
case "${1:-}" in
    "") ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64
                        wine32:i386 fonts-wine nsis) ;;
    *) echo "usage: $0 [windows]" >&2; exit 2 ;;
esac

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
else
    as_root=(sudo)
fi

# 32-bit Wine is a package of the i386 architecture; the next update fetches its lists.
if [[ "${1:-}" == windows ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the architecture i386 for 32-bit Wine"
    "${as_root[@]}" dpkg --add-architecture i386
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests sort pages as a Dutch user's locale does.
if ! locale -a 2>/dev/null | grep -qx 'nl_NL.utf8'; then
    echo "Generating the locale nl_NL.UTF-8"
    "${as_root[@]}" localedef -i nl_NL -c -f UTF-8 -A /usr/share/locale/locale.alias nl_NL.UTF-8
fi
