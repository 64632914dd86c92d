#!/usr/bin/env bash
# Writes the expected reports of the golden tests anew from runs of the checker: tests/data/site
# by the plain rule (site-report.txt), and tests/data/html-site with -r both as HTML
# (html-site-report.txt) and by the plain rule (html-site-plain-report.txt). Run it only after a
# deliberate change of what a report holds, and read the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli="$(realpath -m "$build")/src/cli/zarvelingtop-cli"
[ -x "$cli" ] || { echo "build the checker first (make build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# regenerate SITE REPORT [OPTIONS...]: checks a fresh copy of tests/data/SITE and keeps its report.
regenerate() {
    local site=$1 report=$2
    shift 2
    rm -rf "${work:?}/$site"
    cp -r "tests/data/$site" "$work/$site"
    local status=0
    (cd "$work" && "$cli" -q "$@" "$site") || status=$?
    [ "$status" -le 1 ] || exit "$status"
    cp "$work/$site/NotZarvelingtop.txt" "tests/data/$report"
    echo "tests/data/$report written"
}

regenerate site site-report.txt
regenerate html-site html-site-report.txt -r --html
regenerate html-site html-site-plain-report.txt -r
echo "check them with git diff"
