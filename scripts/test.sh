#!/bin/bash
# Sets everything up, builds and runs every test: once in a plain build,
# once built with AddressSanitizer and UndefinedBehaviorSanitizer; then a
# short run of every fuzz target, seeded from the plain build's data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-layers.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A test that runs away while printing must not fill the disk: no file
# written from here on may grow past 1 GiB.
ulimit -f $((1024 * 1024))
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

# Leaks inside the X and SDL libraries at exit are theirs, not ours.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/scripts/build.sh" "$root/build-sanitize" -DTESSARK_SANITIZE=ON -DTESSARK_BENCH=OFF
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$jobs")

# A few seconds of each fuzz target, its seeds from the plain build's data.
"$root/scripts/fuzz.sh" --smoke --data "$root/build/out/Data"
