#!/usr/bin/env bash
# Runs the bash completion of zarvelingtop-cli as bash-completion does and checks what it offers:
# the options of --help for a word that starts with a dash, and only folders for anything else
# (also a word that starts with a dash once "--" has ended the options, and the value of --root),
# then HTML pages and folders for the pages after it; files for a value named BESTAND, and the
# names of the formats after --format.
# Usage: check-completion.sh COMPLETION PROGRAM. Exit status 77 (skipped) without bash-completion.
set -uo pipefail
completion=$1
program=$(realpath "$2")
helpers=/usr/share/bash-completion/bash_completion
if [[ ! -r "$helpers" ]]; then
    echo "bash-completion is not installed: skipped"
    exit 77
fi
# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/site/images" "$work/sites old" "$work/-dashed"
touch "$work/site.htm" "$work/site/index.htm" "$work/-dashed.htm"
cd "$work" || exit 2

failed=0
# expect WORDS... :: OFFERS...: completes the last of WORDS (the command line up to the cursor)
# and compares what COMPREPLY holds, in any order, with OFFERS.
expect() {
    local words=() offers=()
    while [[ $1 != :: ]]; do
        words+=("$1")
        shift
    done
    shift
    offers=("$@")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE="${words[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    # compopt works only while bash completes for real.
    # shellcheck disable=SC2317
    compopt() { :; }
    _zarvelingtop_cli "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
    unset -f compopt
    local got wanted
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
    wanted=$(printf '%s\n' "${offers[@]}" | sort)
    if [[ "$got" != "$wanted" ]]; then
        echo "completing [${words[*]}]: offered [${got//$'\n'/, }], expected [${wanted//$'\n'/, }]" >&2
        failed=1
    fi
}

# The long form of every option --help lists (the short ones need no completing), with its "="
# when it takes a value.
mapfile -t options < <("$program" --help | grep -oE '^[[:space:]]+-.*' |
    grep -oE -- '--[[:alnum:]][-[:alnum:]]*=?')
if [[ ${#options[@]} -eq 0 ]]; then
    echo "$program --help lists no long option" >&2
    exit 1
fi

expect "$program" - :: "${options[@]}"
expect "$program" --rec :: --recursive
expect "$program" -q --q :: --quiet
expect "$program" s :: site "sites old"
expect "$program" -r site :: site "sites old"
expect "$program" site/ :: site/images
expect "$program" "" :: site "sites old" -dashed
expect "$program" -- - :: -dashed
expect "$program" -- -d :: -dashed
expect "$program" nothing ::
expect "$program" --ro :: --root=
expect "$program" --html --root s :: site "sites old"
expect "$program" --html --root=s :: site "sites old"
expect "$program" --html --root site/ :: site/images
expect "$program" --html --index "" ::
expect "$program" --html --index=i ::
expect "$program" --html --index index.htm s :: site "sites old"
expect "$program" --fo :: --format=
expect "$program" --format "" :: report gnu json github sarif junit
expect "$program" --format=j :: json junit
expect "$program" --format g :: gnu github
expect "$program" --format json s :: site "sites old"
expect "$program" --pro :: --progress
expect "$program" --no :: --no-progress --no-config --no-report
expect "$program" --no-p :: --no-progress
expect "$program" --config "" :: site "sites old" -dashed site.htm -dashed.htm
expect "$program" --config=site. :: site.htm
expect "$program" --report s :: site "sites old" site.htm
expect "$program" --pages-from=s :: site "sites old" site.htm
expect "$program" --exclude "" ::
expect "$program" --exclude-page x ::
# The folder, then its pages.
expect "$program" site "" :: site "sites old" -dashed site.htm -dashed.htm
expect "$program" -r --format gnu site s :: site "sites old" site.htm
expect "$program" -- site -d :: -dashed -dashed.htm
expect "$program" --html --fr :: --fragments
# An option whose value may follow "=" takes no word after it: the folder comes next.
expect "$program" --html --cle :: --clean-urls
expect "$program" --html --clean-urls s :: site "sites old"
expect "$program" --html --site-url "" ::
expect "$program" --html --base-path x ::

[[ "$(complete -p zarvelingtop-cli)" == *"-F _zarvelingtop_cli"* ]] ||
    { echo "zarvelingtop-cli has no completion function" >&2; failed=1; }
exit "$failed"
