#!/usr/bin/env bash
# The package's changelog must parse as a Debian changelog without a complaint, and its newest
# entry must be the project's version: a new version needs an entry of its own.
# Usage: check-changelog.sh CHANGELOG VERSION. Exit status 77 (skipped) without dpkg-dev.
set -uo pipefail
changelog=$1
version=$2
if ! command -v dpkg-parsechangelog >/dev/null; then
    echo "dpkg-parsechangelog is not installed (package dpkg-dev): skipped"
    exit 77
fi
complaints=$(dpkg-parsechangelog --file "$changelog" 2>&1 >/dev/null) ||
    { echo "$changelog does not parse: $complaints" >&2; exit 1; }
if [[ -n "$complaints" ]]; then
    echo "$changelog: $complaints" >&2
    exit 1
fi
newest=$(dpkg-parsechangelog --file "$changelog" --show-field Version)
if [[ "$newest" != "$version" ]]; then
    echo "$changelog: the newest entry is for $newest, the project is at $version: add an entry" >&2
    exit 1
fi
