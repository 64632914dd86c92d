#!/usr/bin/env bash
# Installs the Debian package into this machine with apt-get, checks it as a user meets it (the
# programs on PATH, the desktop entry, the manual page, the completion) and removes it again,
# checking that none of its files stay behind. As root, or through sudo otherwise.
# Usage: scripts/check-package.sh [PACKAGE.deb]   (default: the package `make package` built)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -gt 0 ]]; then
    deb=$1
else
    shopt -s nullglob
    debs=(build/zarvelingtop_*.deb)
    shopt -u nullglob
    if [[ ${#debs[@]} -ne 1 ]]; then
        echo "expected one package in build/ (make package), found ${#debs[@]}" >&2
        exit 2
    fi
    deb=${debs[0]}
fi
deb=$(realpath "$deb")
package=$(dpkg-deb --field "$deb" Package)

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
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == installed ]]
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

if installed; then
    echo "$package is installed already; this check installs and removes it: remove it first" >&2
    exit 2
fi

echo "== What $(basename "$deb") holds"
mapfile -t contents < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep .)
for path in "${contents[@]}"; do
    [[ "$path" == /usr || "$path" == /usr/* ]] || fail "$path is not under /usr"
    [[ "$path" != /usr/local* ]] || fail "$path is under /usr/local"
done
for path in /usr/bin/zarvelingtop /usr/bin/zarvelingtop-cli \
    /usr/share/applications/zarvelingtop.desktop \
    /usr/share/icons/hicolor/scalable/apps/zarvelingtop.svg \
    /usr/share/icons/hicolor/48x48/apps/zarvelingtop.png \
    /usr/share/man/man1/zarvelingtop.1.gz /usr/share/man/man1/zarvelingtop-cli.1.gz \
    /usr/share/bash-completion/completions/zarvelingtop-cli \
    /usr/share/doc/zarvelingtop/copyright /usr/share/doc/zarvelingtop/changelog.gz \
    /usr/share/doc/zarvelingtop/README.md.gz; do
    printf '%s\n' "${contents[@]}" | grep -qxF "$path" || fail "the package lacks $path"
done
[[ "$(dpkg-deb --field "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "the package is not for this machine's architecture"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "the package does not depend on the Qt libraries: $(dpkg-deb --field "$deb" Depends)"

echo "== Installing"
remove() {
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq "$package"
}
# A failed check must not leave the package behind.
trap 'if installed; then remove >/dev/null; fi' EXIT
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "$deb"
installed || { echo "apt-get did not install $package" >&2; exit 1; }
mapfile -t files < <(dpkg-query -L "$package" | grep -vx '/\.')
for path in "${files[@]}"; do
    [[ -e "$path" ]] || left_out "$path" || fail "$path is listed but not installed"
done

echo "== The programs on PATH"
for program in zarvelingtop zarvelingtop-cli; do
    [[ "$(command -v "$program")" == "/usr/bin/$program" ]] ||
        fail "$program on PATH is $(command -v "$program" || echo nothing), not /usr/bin/$program"
    if ldd "/usr/bin/$program" | grep 'not found'; then
        fail "/usr/bin/$program misses libraries"
    fi
done
version=$(zarvelingtop-cli --version) || fail "zarvelingtop-cli --version failed"
[[ "$version" =~ ^zarvelingtop-cli\ [0-9] ]] || fail "zarvelingtop-cli --version says: $version"
echo "$version"

# The example site has missing targets, so status 1 is its answer; the report is checked in a
# copy, to leave the working tree alone.
work=$(mktemp -d)
trap 'rm -rf "$work"; if installed; then remove >/dev/null; fi' EXIT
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

echo "== The desktop entry, the manual page and the completion"
desktop-file-validate /usr/share/applications/zarvelingtop.desktop ||
    fail "the desktop entry does not validate"
page=/usr/share/man/man1/zarvelingtop-cli.1.gz
if left_out "$page"; then
    echo "dpkg leaves manual pages out on this machine: man -w not checked"
elif [[ "$(man -w zarvelingtop-cli 2>&1)" != "$page" ]]; then
    fail "man -w zarvelingtop-cli finds $(man -w zarvelingtop-cli 2>&1), not $page"
fi
completion=/usr/share/bash-completion/completions/zarvelingtop-cli
bash -n "$completion" || fail "$completion is not valid bash"
if [[ -r /usr/share/bash-completion/bash_completion ]]; then
    # bash-completion finds it by the command's name, the first time the command is completed.
    bash -c 'source /usr/share/bash-completion/bash_completion &&
        __load_completion zarvelingtop-cli && complete -p zarvelingtop-cli' >/dev/null ||
        fail "bash-completion does not load $completion"
fi

echo "== Removing"
remove
installed && fail "apt-get did not remove $package"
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
echo "check-package: $(basename "$deb") installs, works and removes cleanly"
