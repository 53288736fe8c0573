#!/bin/bash
# Times the whole data build from a clean folder: the game's library (which
# two generators link, and which the game needs anyway), the generators
# compiled, then every picture, sound, layout, text and bag made and copied
# into out/Data.
#
#   bench/databuild.sh [JOBS]
#
# JOBS defaults to the number of cores. Prints the seconds of each step and
# the size of the data made. A measurement, not a test.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e9 }'; }

t0=$(date +%s%N)
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARK_BENCH=OFF >/dev/null
t1=$(date +%s%N)
cmake --build "$dir" -j"$jobs" --target tessark_core >/dev/null
tl=$(date +%s%N)
# The generators next, so the steps can be told apart.
generators=$(grep -rho 'add_executable([a-z_]*' "$root/tools" | sed 's/add_executable(//' | grep -v _tests | sort -u)
cmake --build "$dir" -j"$jobs" --target $generators >/dev/null
t2=$(date +%s%N)
cmake --build "$dir" -j"$jobs" --target game_data >/dev/null
t3=$(date +%s%N)

echo "Tessark data build, $jobs jobs on $(nproc) cores, $(date +%Y-%m-%d), build $(git -C "$root" rev-parse --short HEAD 2>/dev/null)"
printf '%-40s %8s s\n' "configure" "$(seconds "$t0" "$t1")"
printf '%-40s %8s s\n' "the game's library" "$(seconds "$t1" "$tl")"
printf '%-40s %8s s\n' "generators compiled ($(echo $generators | wc -w))" "$(seconds "$tl" "$t2")"
printf '%-40s %8s s\n' "data made" "$(seconds "$t2" "$t3")"
printf '%-40s %8s s   (limit 60 s)\n' "data build: generators and data" "$(seconds "$tl" "$t3")"
printf '%-40s %8s s\n' "everything above" "$(seconds "$t0" "$t3")"
printf '%-40s %8s\n' "data folder" "$(du -sh "$dir/out/Data" | cut -f1)"
