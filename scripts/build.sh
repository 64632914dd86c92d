#!/usr/bin/env bash
# Configures (once) and builds the targets named in a Release build folder, warnings taken as
# errors, and prints only what a build has to say: the files compiled and linked, and every
# warning and error. A build with nothing to do prints nothing, so that `make run` shows the
# check's own output alone.
#   scripts/build.sh BUILD_DIR [TARGET...]   (no target: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
# The lines that only say where make is or that a target is up to date.
noise='^(g?make(\[[0-9]+\])?: (Entering|Leaving) directory|\[ *[0-9]+%\] Built target|Consolidate compiler generated dependencies of target)'
set +e
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}" -- --no-print-directory 2>&1 |
    grep -Ev "$noise"
status=${PIPESTATUS[0]}
exit "$status"
