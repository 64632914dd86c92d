#!/usr/bin/env bash
# Checks a manual page the way man-db reads it: rendered with every groff warning on, not one
# warning may appear; lexgrog must find its NAME line for the whatis database; and when the
# program is given, every option its --help lists must have a block of its own under OPTIONS.
# Usage: check-man-page.sh PAGE [PROGRAM]. Exit status 77 (skipped) when man-db is missing.
set -uo pipefail
page=$1
program=${2:-}
name=$(basename "$page" .1)

for tool in man lexgrog; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (package man-db): skipped"
        exit 77
    fi
done

failed=0
fail() {
    echo "$page: $*" >&2
    failed=1
}

# A fixed width and locale: whether groff can break a line must not depend on the terminal. The
# warning name "w" is groff's name for all of them (man-db passes "all" on as no warning at all).
# man-db's own system-call filter can clash with a container's and kill groff: it guards nothing
# in a test.
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1
warnings=$(man --warnings=w --local-file "$page" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "groff warns:"$'\n'"$warnings"

whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog cannot read it: $whatis"
[[ "$whatis" == *"\"$name - "* ]] || fail "lexgrog finds no NAME line for $name: $whatis"

if [[ -n "$program" ]]; then
    # The tag lines of the OPTIONS section, as man shows them: indented seven blanks.
    tags=$(MANWIDTH=200 man --local-file "$page" 2>/dev/null |
        sed -n '/^OPTIONS$/,/^[A-Z]/p' | grep -E '^ {7}-' || true)
    # Each line of --help that starts with a dash lists an option's forms before its text.
    while read -r forms; do
        for option in ${forms//,/ }; do
            [[ "$option" == -* ]] || continue
            option=${option%%[[=]*}
            grep -qE -- "(^| )${option}([ ,=]|$)" <<<"$tags" ||
                fail "no block under OPTIONS for $option (from $program --help)"
        done
    done < <("$program" --help | sed -nE 's/^[[:space:]]+(-[^[:space:]].*)/\1/p' |
        sed -E 's/[[:space:]]{2,}.*//')

    # Every long option is a key of the config file too, but those that choose the file or do
    # something else than a check; the tag lines of the CONFIG FILE section name the keys.
    keys=$(MANWIDTH=200 man --local-file "$page" 2>/dev/null |
        sed -n '/^CONFIG FILE$/,/^[A-Z]/p' | grep -E '^ {7}[a-z]' || true)
    while read -r option; do
        key=${option#--}
        key=${key%%=*}
        case $key in help | version | config | no-config) continue ;; esac
        grep -qE -- "^ {7}([a-z-]+, )*${key}(,| |$)" <<<"$keys" ||
            fail "no block under CONFIG FILE for the key $key (from $program --help)"
    done < <("$program" --help | grep -oE '^ {2}(-[[:alnum:]], )?--[[:alnum:]][-[:alnum:]]*=?|^ {6}--[[:alnum:]][-[:alnum:]]*=?' |
        grep -oE -- '--.*')
fi
exit "$failed"
