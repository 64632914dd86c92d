#!/usr/bin/env bash
# Times the command-line checker on four generated corpora against `cat` over the same pages, and
# reads its peak memory:
#   pages        2,000 pages of 300 lines, 10 local links each, 10% of them missing
#   short-lines  one 256 MiB page of short lines
#   single-line  one 64 MiB page that is a single line
#   many-pages   100,000 small pages in one folder
#
# Usage: bench/run.sh [BUILD_DIR [CORPUS_DIR]]
#   BUILD_DIR   Release build folder, configured and built here as needed (default: build-bench)
#   CORPUS_DIR  where the corpora are written, about 800 MB (default: bench/corpus)
# Environment: RUNS (timed runs per command, default 7; the best counts),
#              CORPORA (a subset of the names above, default all four).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$repo/build-bench}")
corpus=$(realpath -m "${2:-$repo/bench/corpus}")
runs=${RUNS:-7}
corpora=${CORPORA:-pages short-lines single-line many-pages}

fail() {
    echo "bench/run.sh: $*" >&2
    exit 2
}

# Timings of a debug or sanitized build say nothing about the program.
cache="$build/CMakeCache.txt"
if [[ -f "$cache" ]]; then
    grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$cache" || fail "$build is not a Release build"
    if grep -q '^ZARVELINGTOP_SANITIZE:BOOL=ON$' "$cache"; then
        fail "$build is built with sanitizers"
    fi
fi
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARVELINGTOP_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" \
    --target zarvelingtop-cli zarvelingtop-make-corpus zarvelingtop-measure >/dev/null
checker="$build/src/cli/zarvelingtop-cli"
generator="$build/bench/zarvelingtop-make-corpus"
measure="$build/bench/zarvelingtop-measure"

mkdir -p "$corpus"
echo "Release build: $build"
echo "Corpora:       $corpus"
echo "Machine:       $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "Runs:          $runs per command after one warm-up run; best time, highest peak RSS"
echo "Load average:  $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine slows the runs)"
echo
printf '%-12s %7s %9s %10s %7s %9s %6s %9s  %-26s %s\n' \
    corpus pages 'size MiB' 'checker s' 'MB/s' 'cat s' ratio 'peak MiB' target met

all_met=yes
for name in $corpora; do
    folder="$corpus/$name"
    expected_file="$corpus/$name.expected"
    stamp_file="$corpus/$name.generator"
    # A corpus is written again only when another generator would write it.
    generator_sum=$(cksum <"$generator")
    if [[ ! -f "$expected_file" || "$(cat "$stamp_file" 2>/dev/null)" != "$generator_sum" ]]; then
        rm -rf "$folder" "$expected_file"
        "$generator" "$name" "$folder" >"$expected_file.new"
        mv "$expected_file.new" "$expected_file"
        echo "$generator_sum" >"$stamp_file"
    fi
    expected=$(<"$expected_file")

    list="$corpus/$name.list"
    find "$folder" -maxdepth 1 -name '*.htm' -print0 | sort -z >"$list"
    pages=$(tr -cd '\0' <"$list" | wc -c)
    bytes=$(xargs -0 -a "$list" stat -c %s | awk '{ sum += $1 } END { print sum }')
    largest=$(xargs -0 -a "$list" stat -c %s | sort -n | tail -1)

    read -r cat_s _ _ _ _ < <("$measure" "$runs" xargs -0 -a "$list" cat)
    read -r checker_s _ _ peak_kib status < <("$measure" "$runs" "$checker" -q "$folder")

    # The timings count only if the checker gave the right answer.
    report_lines=$(wc -l <"$folder/NotZarvelingtop.txt")
    want_status=$((expected > 0 ? 1 : 0))
    if [[ "$report_lines" != "$expected" || "$status" != "$want_status" ]]; then
        fail "$name: $report_lines report lines and status $status, expected $expected and $want_status"
    fi

    case $name in
        pages | short-lines)
            target='<= 2x cat, < 16 MiB'
            met=$(awk -v c="$checker_s" -v f="$cat_s" -v p="$peak_kib" \
                'BEGIN { print (c <= 2 * f && p < 16 * 1024) ? "yes" : "no" }')
            ;;
        single-line)
            target='< line + 16 MiB'
            met=$(awk -v p="$peak_kib" -v l="$largest" \
                'BEGIN { print (p * 1024 < l + 16 * 1048576) ? "yes" : "no" }')
            ;;
        *)
            target='finishes, < 32 MiB'
            met=$(awk -v p="$peak_kib" 'BEGIN { print (p < 32 * 1024) ? "yes" : "no" }')
            ;;
    esac
    [[ $met == yes ]] || all_met=no

    awk -v n="$name" -v pages="$pages" -v b="$bytes" -v c="$checker_s" -v f="$cat_s" \
        -v p="$peak_kib" -v t="$target" -v m="$met" 'BEGIN {
        printf "%-12s %7d %9.1f %10.3f %7.0f %9.3f %6.2f %9.1f  %-26s %s\n",
            n, pages, b / 1048576, c, b / c / 1e6, f, c / f, p / 1024, t, m
    }'
done
echo
echo "MB/s = 10^6 bytes of pages per second of the checker; ratio = checker time / cat time."
[[ $all_met == yes ]]
