#!/usr/bin/env bash
# Writes tests/data/site-report.txt anew from a run of the checker on tests/data/site. Run it only
# after a deliberate change of what the report holds, and read the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli="$(realpath -m "$build")/src/cli/zarvelingtop-cli"
[ -x "$cli" ] || { echo "build the checker first (make build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r tests/data/site "$work/site"
status=0
(cd "$work" && "$cli" -q site) || status=$?
[ "$status" -le 1 ] || exit "$status"
cp "$work/site/NotZarvelingtop.txt" tests/data/site-report.txt
echo "tests/data/site-report.txt written; check it with git diff"
