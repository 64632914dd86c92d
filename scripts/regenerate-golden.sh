#!/usr/bin/env bash
# Writes the expected reports of the golden tests anew from runs of the checker: tests/data/site
# by the plain rule (site-report.txt), tests/data/html-site with -r both as HTML
# (html-site-report.txt) and by the plain rule (html-site-plain-report.txt), and
# tests/data/fragments/site as HTML with its fragments, its site root the folder above it
# (fragments-report.txt, and the standard output in the gnu format, fragments-gnu.txt), and
# tests/data/served-site with -r as HTML as a folder (served-site-folder-report.txt) and as it is
# served at https://example.org/docs/ with clean URLs, its CSS, fragments and exact case
# (served-site-report.txt, and in the gnu format served-site-gnu.txt). Run it only after a deliberate change of what a
# report holds, and read the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli="$(realpath -m "$build")/src/cli/zarvelingtop-cli"
[ -x "$cli" ] || { echo "build the checker first (make build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# regenerate SITE[/FOLDER] REPORT [OPTIONS...]: checks FOLDER (or all) of a fresh copy of
# tests/data/SITE and keeps its report; the standard output goes to this script's.
regenerate() {
    local checked=$1 report=$2 site=${1%%/*}
    shift 2
    rm -rf "${work:?}/$site"
    cp -r "tests/data/$site" "$work/$site"
    local status=0
    (cd "$work" && "$cli" "$@" "$checked") || status=$?
    [ "$status" -le 1 ] || exit "$status"
    cp "$work/$checked/NotZarvelingtop.txt" "tests/data/$report"
    echo "tests/data/$report written" >&2
}

regenerate site site-report.txt -q
regenerate html-site html-site-report.txt -q -r --html
regenerate html-site html-site-plain-report.txt -q -r
regenerate served-site served-site-folder-report.txt -q -r --html
regenerate served-site served-site-report.txt -r --html --site-url=https://example.org/docs/ \
    --clean-urls --css --fragments --exact-case --format=gnu >tests/data/served-site-gnu.txt
echo "tests/data/served-site-gnu.txt written" >&2
regenerate fragments/site fragments-report.txt --html --fragments --root=fragments --format=gnu \
    >tests/data/fragments-gnu.txt
echo "tests/data/fragments-gnu.txt written" >&2
echo "check them with git diff" >&2
