#!/usr/bin/env bash
# Installs the two Debian packages into this machine with apt-get and checks them as a user meets
# them: first the command-line checker's alone (its dependency closure holds no Qt library; the
# program on PATH, its manual page and completion), then the window's beside it (the program, the
# desktop entry, the manual page); then removes both, checking that none of their files stay
# behind. As root, or through sudo otherwise.
# Usage: scripts/check-package.sh [CLI.deb WINDOW.deb]   (default: those `make package` built)
set -euo pipefail
cd "$(dirname "$0")/.."

# The one package of that name in build/.
built() {
    shopt -s nullglob
    local debs=(build/"$1"_*.deb)
    shopt -u nullglob
    if [[ ${#debs[@]} -ne 1 ]]; then
        echo "expected one package $1 in build/ (make package), found ${#debs[@]}" >&2
        exit 2
    fi
    echo "${debs[0]}"
}
if [[ $# -eq 2 ]]; then
    cli_deb=$1
    window_deb=$2
else
    cli_deb=$(built zarvelingtop-cli)
    window_deb=$(built zarvelingtop)
fi
cli_deb=$(realpath "$cli_deb")
window_deb=$(realpath "$window_deb")
cli=$(dpkg-deb --field "$cli_deb" Package)
window=$(dpkg-deb --field "$window_deb" Package)
[[ $cli == zarvelingtop-cli && $window == zarvelingtop ]] ||
    { echo "the packages are $cli and $window, not zarvelingtop-cli and zarvelingtop" >&2; exit 2; }

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
else
    as_root=(sudo)
fi

failures=0
fail() {
    echo "check-package: $*" >&2
    failures=$((failures + 1))
}

installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

# dpkg may be told to leave out documentation (path-exclude in /etc/dpkg/dpkg.cfg.d, as in slim
# container images); such files are missing by design.
left_out() {
    local path=$1 setting pattern excluded=1
    while read -r setting pattern; do
        # shellcheck disable=SC2053
        [[ "$path" == $pattern ]] || continue
        if [[ "$setting" == path-exclude ]]; then excluded=0; else excluded=1; fi
    done < <(cat /etc/dpkg/dpkg.cfg.d/* 2>/dev/null | grep -E '^path-(exclude|include)[= ]' |
        sed -E 's/^(path-[a-z]+)[= ]+/\1 /')
    return "$excluded"
}

for package in "$cli" "$window"; do
    if installed "$package"; then
        echo "$package is installed already; this check installs and removes it: remove it first" >&2
        exit 2
    fi
done

# contents DEB PATH...: the package holds each path, and nothing outside /usr.
contents() {
    local deb=$1 path contents
    shift
    mapfile -t contents < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep .)
    for path in "${contents[@]}"; do
        [[ "$path" == /usr || "$path" == /usr/* ]] || fail "$path is not under /usr"
        [[ "$path" != /usr/local* ]] || fail "$path is under /usr/local"
    done
    for path in "$@"; do
        printf '%s\n' "${contents[@]}" | grep -qxF "$path" || fail "$(basename "$deb") lacks $path"
    done
    [[ "$(dpkg-deb --field "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
        fail "$(basename "$deb") is not for this machine's architecture"
}

echo "== What the packages hold"
contents "$cli_deb" /usr/bin/zarvelingtop-cli /usr/share/man/man1/zarvelingtop-cli.1.gz \
    /usr/share/bash-completion/completions/zarvelingtop-cli \
    /usr/share/doc/zarvelingtop-cli/copyright /usr/share/doc/zarvelingtop-cli/changelog.gz
contents "$window_deb" /usr/bin/zarvelingtop /usr/share/applications/zarvelingtop.desktop \
    /usr/share/icons/hicolor/scalable/apps/zarvelingtop.svg \
    /usr/share/icons/hicolor/48x48/apps/zarvelingtop.png /usr/share/man/man1/zarvelingtop.1.gz \
    /usr/share/doc/zarvelingtop/copyright /usr/share/doc/zarvelingtop/changelog.gz
version=$(dpkg-deb --field "$cli_deb" Version)
[[ "$(dpkg-deb --field "$window_deb" Version)" == "$version" ]] ||
    fail "the packages' versions differ: $version and $(dpkg-deb --field "$window_deb" Version)"
dpkg-deb --field "$window_deb" Depends | grep -q 'libqt6widgets6' ||
    fail "the window does not depend on the Qt libraries: $(dpkg-deb --field "$window_deb" Depends)"
dpkg-deb --field "$window_deb" Depends | grep -q zarvelingtop-cli &&
    fail "the window depends on the command-line checker, which it does not need"
[[ "$(dpkg-deb --field "$window_deb" Recommends)" == "fonts-liberation, qt6-translations-l10n" ]] ||
    fail "the window recommends $(dpkg-deb --field "$window_deb" Recommends)"

remove() {
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq "$@"
}
work=$(mktemp -d)
# A failed check must not leave the packages behind.
trap 'rm -rf "$work"; for p in "$window" "$cli"; do if installed "$p"; then remove "$p" >/dev/null; fi; done' EXIT
install_package() {
    local deb=$1 package=$2 path files
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "$deb"
    installed "$package" || { echo "apt-get did not install $package" >&2; exit 1; }
    mapfile -t files < <(dpkg-query -L "$package" | grep -vx '/\.')
    for path in "${files[@]}"; do
        [[ -e "$path" ]] || left_out "$path" || fail "$path is listed but not installed"
    done
    printf '%s\n' "${files[@]}" >"$work/files-$package"
}
on_path() {
    [[ "$(command -v "$1")" == "/usr/bin/$1" ]] ||
        fail "$1 on PATH is $(command -v "$1" || echo nothing), not /usr/bin/$1"
    if ldd "/usr/bin/$1" | grep 'not found'; then
        fail "/usr/bin/$1 misses libraries"
    fi
}
man_page() {
    local page=/usr/share/man/man1/$1.1.gz
    if left_out "$page"; then
        echo "dpkg leaves manual pages out on this machine: man -w not checked"
    elif [[ "$(man -w "$1" 2>&1)" != "$page" ]]; then
        fail "man -w $1 finds $(man -w "$1" 2>&1), not $page"
    fi
}

echo "== Installing $cli alone"
install_package "$cli_deb" "$cli"
# What apt would bring with it, all the way down: no Qt at all, so a CI image stays small.
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$cli" | grep -v '^ ' | sort -u)
if grep -iE 'qt|libx|wayland|libgl' <<<"$closure"; then
    fail "the dependency closure of $cli holds graphical libraries (above)"
fi
echo "$cli needs: $(dpkg-query -W -f='${Depends}' "$cli")"
echo "its closure: $(wc -l <<<"$closure") packages, none of Qt or X"
on_path zarvelingtop-cli
shown=$(zarvelingtop-cli --version) || fail "zarvelingtop-cli --version failed"
[[ "$shown" == "zarvelingtop-cli $version" ]] || fail "zarvelingtop-cli --version says: $shown"
echo "$shown"

# The example site has missing targets, so status 1 is its answer; the report is checked in a
# copy, to leave the working tree alone.
cp -r examples/site "$work/site"
status=0
zarvelingtop-cli "$work/site" >"$work/shown" 2>"$work/messages" || status=$?
report=$work/site/NotZarvelingtop.txt
if [[ $status -ne 1 ]]; then
    fail "checking examples/site ended with status $status, not 1: $(cat "$work/messages")"
elif ! grep -qxF "images/team.jpg --> in file: $work/site/over.htm"$'\r' "$report"; then
    fail "the report of examples/site lacks images/team.jpg: $(cat "$report")"
elif grep -qv $' --> in file: .*\r$' "$report"; then
    fail "the report of examples/site holds a line of another form: $(cat "$report")"
elif ! diff <(tr -d '\r' <"$report") "$work/shown" >/dev/null; then
    fail "standard output and the report of examples/site differ"
fi
echo "examples/site: $(wc -l <"$report") missing targets, status $status"
man_page zarvelingtop-cli
completion=/usr/share/bash-completion/completions/zarvelingtop-cli
bash -n "$completion" || fail "$completion is not valid bash"
if [[ -r /usr/share/bash-completion/bash_completion ]]; then
    # bash-completion finds it by the command's name, the first time the command is completed.
    bash -c 'source /usr/share/bash-completion/bash_completion &&
        __load_completion zarvelingtop-cli && complete -p zarvelingtop-cli' >/dev/null ||
        fail "bash-completion does not load $completion"
fi

echo "== Installing $window beside it"
install_package "$window_deb" "$window"
on_path zarvelingtop
desktop-file-validate /usr/share/applications/zarvelingtop.desktop ||
    fail "the desktop entry does not validate"
man_page zarvelingtop

echo "== Removing"
remove "$window" "$cli"
for package in "$cli" "$window"; do
    installed "$package" && fail "apt-get did not remove $package"
done
mapfile -t files < <(sort -u "$work/files-$cli" "$work/files-$window")
for path in "${files[@]}"; do
    if [[ -d "$path" && ! -L "$path" ]]; then
        # A folder may stay when another package owns it or it holds others' files.
        if [[ -z "$(ls -A "$path")" ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
            fail "the empty folder $path stayed behind"
        fi
    elif [[ -e "$path" || -L "$path" ]]; then
        fail "$path stayed behind"
    fi
done

if [[ $failures -gt 0 ]]; then
    echo "check-package: $failures checks failed" >&2
    exit 1
fi
echo "check-package: $(basename "$cli_deb") and $(basename "$window_deb") install, work and remove cleanly"
