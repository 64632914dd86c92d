#!/usr/bin/env bash
# Times the command-line checker on generated corpora against the read floor (open, read and close
# every page the checker reads, nothing else) and `cat` over the same pages, and reads its peak
# memory. The corpora:
#   pages        2,000 pages of 300 lines, 10 local links each, 10% of them missing
#   short-lines  one 256 MiB page of short lines
#   single-line  one 64 MiB page that is a single line
#   many-pages   100,000 small pages in one folder
#   site         2,000 pages in 20 folders that link to each other by ../ paths, checked with -r
#   index-site   2,000 pages in 20 folders with headings that fragments name, and an index page
#                that names every page, checked with -r
#
# Usage: bench/run.sh [BUILD_DIR [CORPUS_DIR]]
#   BUILD_DIR   Release build folder, configured and built here as needed (default: build-bench)
#   CORPUS_DIR  where the corpora are written, about 830 MB (default: bench/corpus)
# Environment: RUNS     rounds of floor, cat and checker run in turn (default 7),
#              CORPORA  a subset of the corpus names above (default all),
#              COLD=1   drop the page cache before every run (root only); no targets then,
#              CHECKER  another build of the checker to time (default: the one of BUILD_DIR),
#              BEFORE   a build of the checker to time beside it, in the same rounds, for its
#                       ratio to the floor (an earlier commit's, say); its answers are not checked.
# Exits with status 1 when a target is missed, 2 when the checker's answer is wrong or a tool fails.
set -euo pipefail

# One row a line: corpus | checker options | processors | most time as a multiple of the read
# floor ("-": no target) | most peak memory in MiB ("line+16": the longest page plus 16 MiB). The
# processors are "all", or a number: floor, cat and checker then run pinned (taskset) to that many
# of the processors this script may use (the idlest when the row starts), so that a machine of
# one or two cores is measured too.
# The checker always runs with -q; the floor and cat search the subfolders when the options hold
# -r. Each corpus is checked by the plain rule and read as HTML.
rows=(
    "pages       |                       | all | 1.3 | 16"
    "pages       | --html                | all | -   | 16"
    "short-lines |                       | all | 1.3 | 16"
    "short-lines | --html                | all | 2   | 16"
    "single-line |                       | all | -   | line+16"
    "single-line | --html                | all | -   | line+16"
    "many-pages  |                       | all | 1.3 | 32"
    "many-pages  | --html                | all | -   | 32"
    "site        | -r                    | all | 1.5 | 16"
    "site        | -r                    | 2   | -   | 16"
    "site        | -r                    | 1   | -   | 16"
    "site        | -r --html             | all | 2   | 16"
    "site        | -r --html             | 2   | -   | 16"
    "site        | -r --html             | 1   | -   | 16"
    "site        | -r --html --fragments | all | 2.5 | 16"
    "site        | -r --html --fragments | 2   | -   | 16"
    "site        | -r --html --fragments | 1   | -   | 16"
    "site        | -r --html --css       | all | 2   | 16"
    "index-site  | -r                    | all | 1.5 | 16"
    "index-site  | -r                    | 2   | 1.5 | 16"
    "index-site  | -r                    | 1   | 1.5 | 16"
    "index-site  | -r --html             | all | -   | 16"
    "index-site  | -r --html             | 2   | -   | 16"
    "index-site  | -r --html             | 1   | -   | 16"
    "index-site  | -r --html --fragments | all | -   | 16"
    "index-site  | -r --html --fragments | 2   | -   | 16"
    "index-site  | -r --html --fragments | 1   | -   | 16"
)

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$repo/build-bench}")
corpus=$(realpath -m "${2:-$repo/bench/corpus}")
runs=${RUNS:-7}
corpora=${CORPORA:-pages short-lines single-line many-pages site index-site}
cold=${COLD:-0}

fail() {
    echo "bench/run.sh: $*" >&2
    exit 2
}

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    echo "${text%"${text##*[![:space:]]}"}"
}

[[ $cold == 1 && $(id -u) != 0 ]] && fail "COLD=1 drops the page cache, which only root may do"

# Timings of a debug or sanitized build say nothing about the program.
cache="$build/CMakeCache.txt"
if [[ -f "$cache" ]]; then
    grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$cache" || fail "$build is not a Release build"
    if grep -q '^ZARVELINGTOP_SANITIZE:BOOL=ON$' "$cache"; then
        fail "$build is built with sanitizers"
    fi
fi
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARVELINGTOP_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target zarvelingtop-cli zarvelingtop-make-corpus \
    zarvelingtop-measure zarvelingtop-read-floor >/dev/null
checker=$(realpath -m "${CHECKER:-$build/src/cli/zarvelingtop-cli}")
before=${BEFORE:+$(realpath -m "$BEFORE")}
generator="$build/bench/zarvelingtop-make-corpus"
measure="$build/bench/zarvelingtop-measure"
floor="$build/bench/zarvelingtop-read-floor"

# Writes the corpus again only when another generator would write it; prints how many report
# lines the checker must give for it: by the plain rule, a blank, and reading as HTML.
prepare_corpus() {
    local name=$1
    local folder="$corpus/$name" expected_file="$corpus/$name.expected"
    local stamp_file="$corpus/$name.generator" generator_sum
    generator_sum=$(cksum <"$generator")
    if [[ ! -f "$expected_file" || "$(cat "$stamp_file" 2>/dev/null)" != "$generator_sum" ]]; then
        rm -rf "$folder" "$expected_file"
        "$generator" "$name" "$folder" >"$expected_file.new"
        mv "$expected_file.new" "$expected_file"
        echo "$generator_sum" >"$stamp_file"
    fi
    cat "$expected_file"
}

mkdir -p "$corpus"
if [[ $cold == 1 ]]; then
    measure_mode=(--cold)
    mode="cold cache: sync and drop the page cache before every run; no targets"
else
    measure_mode=()
    mode="warm cache, after one warm-up round"
fi
echo "Release build: $build"
echo "Corpora:       $corpus"
echo "Machine:       $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "Runs:          $runs rounds of floor, cat and checker in turn; $mode"
echo "Load average:  $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine slows the runs)"
echo "Checker:       $checker${before:+ (before: $before)}"
echo

# The processors this script may use.
mapfile -t processors < <(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ for (p = $1; p <= ($2 == "" ? $1 : $2); ++p) print p }')

# The count processors of those that were idle most over the last half second, comma-separated:
# on a shared machine a row pinned to a busy processor would time the other work.
idlest_processors() {
    local count=$1 before after
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 0.5
    after=$(grep '^cpu[0-9]' /proc/stat)
    join <(echo "$before" | awk '{ print $1, $5 }' | sort) \
        <(echo "$after" | awk '{ print $1, $5 }' | sort) |
        awk -v allowed=" ${processors[*]} " '{
            p = substr($1, 4)
            if (index(allowed, " " p " ")) print $3 - $2, p
        }' | sort -rn | head -n "$count" | awk '{ print $2 }' | paste -sd,
}

printf '%-12s %-22s %5s %7s %9s %8s %8s %10s %6s %9s  %-24s %-3s %s\n' corpus options cpus \
    pages 'size MiB' 'floor s' 'cat s' 'checker s' ratio 'peak MiB' target met \
    "${before:+before}"

all_met=yes
for row in "${rows[@]}"; do
    IFS='|' read -r name options cpus max_ratio max_peak <<<"$row"
    name=$(trim "$name")
    options=$(trim "$options")
    cpus=$(trim "$cpus")
    max_ratio=$(trim "$max_ratio")
    max_peak=$(trim "$max_peak")
    [[ " $corpora " == *" $name "* ]] || continue

    read -r expected_plain expected_html <<<"$(prepare_corpus "$name")"
    expected=$expected_plain
    [[ " $options " == *" --html "* ]] && expected=$expected_html
    folder="$corpus/$name"
    floor_options=()
    [[ " $options " == *" -r "* ]] && floor_options=(-r)
    read -ra checker_options <<<"$options"

    # cat gets the very pages that the floor reads.
    list="$corpus/$name${floor_options[*]:+-r}.list"
    "$floor" "${floor_options[@]}" --list "$folder" >"$list"
    pages=$(tr -cd '\0' <"$list" | wc -c)
    bytes=$(xargs -0 -a "$list" stat -c %s | awk '{ sum += $1 } END { print sum }')
    largest=$(xargs -0 -a "$list" stat -c %s | sort -n | tail -1)
    [[ "$("$floor" "${floor_options[@]}" "$folder")" == "$pages $bytes" ]] ||
        fail "$name: the read floor did not read every byte of the $pages pages"

    # Pinned, the measuring program's runs inherit its processors.
    pin=()
    if [[ $cpus != all ]]; then
        ((cpus <= ${#processors[@]})) || continue
        pin=(taskset -c "$(idlest_processors "$cpus")")
    fi
    beside=()
    [[ -n $before ]] && beside=("$before" -q "${checker_options[@]}" "$folder" :::)
    results=()
    mapfile -t results < <("${pin[@]}" "$measure" "${measure_mode[@]}" "$runs" \
        "$floor" "${floor_options[@]}" "$folder" ::: \
        xargs -0 -a "$list" cat ::: \
        "${beside[@]}" \
        "$checker" -q "${checker_options[@]}" "$folder")
    [[ ${#results[@]} == $((${#beside[@]} > 0 ? 4 : 3)) ]] || fail "$name: zarvelingtop-measure failed"
    before_ratio=
    if [[ -n $before ]]; then
        read -r _ _ before_ratio _ _ _ <<<"${results[2]}"
        results=("${results[0]}" "${results[1]}" "${results[3]}")
    fi
    read -r _ floor_s _ _ _ _ <<<"${results[0]}"
    read -r _ cat_s _ _ _ _ <<<"${results[1]}"
    read -r _ checker_s ratio _ peak_kib status <<<"${results[2]}"

    # The timings count only if the checker gave the right answer.
    report_lines=$(wc -l <"$folder/NotZarvelingtop.txt")
    want_status=$((expected > 0 ? 1 : 0))
    if [[ "$report_lines" != "$expected" || "$status" != "$want_status" ]]; then
        fail "$name: $report_lines report lines and status $status, expected $expected and $want_status"
    fi

    if [[ $cold == 1 ]]; then
        target='none (cold cache)'
        met=-
    else
        if [[ $max_peak == line+16 ]]; then
            target='< line + 16 MiB'
            peak_limit_kib=$((largest / 1024 + 16 * 1024))
        else
            target="< $max_peak MiB"
            peak_limit_kib=$((max_peak * 1024))
        fi
        [[ $max_ratio != - ]] && target="<= ${max_ratio}x floor, $target"
        met=$(awk -v r="$ratio" -v m="$max_ratio" -v p="$peak_kib" -v l="$peak_limit_kib" \
            'BEGIN { print ((m == "-" || r <= m) && p < l) ? "yes" : "no" }')
        [[ $met == yes ]] || all_met=no
    fi

    awk -v n="$name" -v o="${options:--}" -v u="$cpus" -v pages="$pages" -v b="$bytes" \
        -v f="$floor_s" -v k="$cat_s" -v c="$checker_s" -v r="$ratio" -v p="$peak_kib" \
        -v t="$target" -v m="$met" -v w="$before_ratio" 'BEGIN {
        printf "%-12s %-22s %5s %7d %9.1f %8.3f %8.3f %10.3f %6.2f %9.1f  %-24s %-3s %s\n",
            n, o, u, pages, b / 1048576, f, k, c, r, p / 1024, t, m,
            w == "" ? "" : sprintf("%6.2f", w)
    }'
done
echo
echo "Times are medians over the rounds; ratio = median of the rounds' checker time / floor time."
echo "Load average:  $(cut -d' ' -f1-3 /proc/loadavg) at the end"
[[ $all_met == yes ]]
