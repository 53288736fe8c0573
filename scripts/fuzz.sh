#!/bin/bash
# Builds the libFuzzer targets of the file readers with clang and runs each
# for a while, one after the other, starting from seeds made of our own data.
#
# Usage: scripts/fuzz.sh [--smoke] [--seconds N] [--build DIR] [--data DIR]
#                        [--rss-mb N] [--list] [TARGET...]
#   --smoke       a short run of every target (5 seconds each), as CI does
#   --seconds N   how long each target runs (default 5)
#   --build DIR   the fuzz build folder (default: build-fuzz)
#   --data DIR    a built Data folder to take seeds from (default: the first
#                 of build/out/Data and build-sanitize/out/Data that exists)
#   --rss-mb N    memory limit of each run, and of any one allocation
#                 (default 2048)
#   --list        prints the targets and stops
#   TARGET        fuzz_bag, fuzz_layout, ... (default: all of them)
#
# fuzz/dicts/ holds the words of the text formats for the targets that read
# them. The corpus that each target grows is kept in the build folder
# (DIR/corpus/TARGET) and reused by the next run; an input that crashes is
# saved in DIR/crashes/TARGET/. Exits 1 when any target crashed, leaked, hit
# undefined behaviour, ran out of time on one input or out of memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

all_targets=(fuzz_bag fuzz_decoder_choice fuzz_strings fuzz_stringsource fuzz_layout
             fuzz_settings fuzz_profile fuzz_boardfile fuzz_records fuzz_highscores fuzz_screenfile fuzz_musiclength)
seconds=5
build=$root/build-fuzz
data=
rss_mb=2048
targets=()

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }

while [ $# -gt 0 ]; do
    case "$1" in
    --smoke) seconds=5 ;;
    --seconds) seconds=${2:?--seconds needs a number}; shift ;;
    --build) build=${2:?--build needs a folder}; shift ;;
    --data) data=${2:?--data needs a folder}; shift ;;
    --rss-mb) rss_mb=${2:?--rss-mb needs a number}; shift ;;
    --list) printf '%s\n' "${all_targets[@]}"; exit 0 ;;
    -h | --help) usage; exit 0 ;;
    fuzz_*)
        if ! printf '%s\n' "${all_targets[@]}" | grep -qx -- "$1"; then
            echo "fuzz: no target named $1 (--list shows them)" >&2
            exit 2
        fi
        targets+=("$1") ;;
    *) echo "fuzz: unknown argument $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
case "$seconds" in '' | *[!0-9]*) echo "fuzz: --seconds wants a whole number" >&2; exit 2 ;; esac
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
build=$(mkdir -p "$build" && cd "$build" && pwd)

if [ -z "$data" ]; then
    for candidate in "$root/build/out/Data" "$root/build-sanitize/out/Data"; do
        if [ -d "$candidate" ]; then
            data=$candidate
            break
        fi
    done
elif [ ! -d "$data" ]; then
    echo "fuzz: no Data folder at $data" >&2
    exit 2
fi

# --- build ---------------------------------------------------------------
for tool in clang clang++; do
    command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARK_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/build.log" 2>&1 ||
    { tail -n 40 "$build/build.log"; echo "fuzz: the build failed (all of it in $build/build.log)" >&2; exit 2; }

# --- seeds ---------------------------------------------------------------
# Made afresh each time from the sources and the Data folder; the corpus
# each target grew before stays beside them.
seeds=$build/seeds
rm -rf "$seeds"

# seed TARGET FILE...: copies the files that exist into TARGET's seeds.
seed() {
    local target=$1
    shift
    mkdir -p "$seeds/$target"
    local file
    for file in "$@"; do
        [ -f "$file" ] && cp "$file" "$seeds/$target/$(basename "$file")"
    done
    return 0
}

# bytes TARGET NAME PRINTF-FORMAT: a binary seed written with printf.
bytes() {
    mkdir -p "$seeds/$1"
    # shellcheck disable=SC2059
    printf "$3" >"$seeds/$1/$2"
}

for target in "${all_targets[@]}"; do
    seed "$target" "$root"/fuzz/seeds/"${target#fuzz_}"/*
done

# Bags: a hand-made one, and the header (with a little data) of each built
# bag; a whole bag would make every input megabytes long.
bytes fuzz_bag two-entries.bag '\x1d\x00\x00\x00\x02\x00\x07Pic.PNG\x03\x00\x00\x00\x05A.TXT\x02\x00\x00\x00abcde'
bytes fuzz_bag empty.bag '\x06\x00\x00\x00\x00\x00'
# The decoder choice: the first byte picks the stored name (0 BMP, 1 PNM,
# 2 XPM, 3 XCF, 4 PCX, 5 GIF, 6 JPG, 7 TIF, 8 LBM, 9 PNG), the rest is the data.
bytes fuzz_decoder_choice bmp '\x00BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00'
bytes fuzz_decoder_choice pnm '\x01P6\n2 2\n255\n'
bytes fuzz_decoder_choice xpm '\x02/* XPM */\nstatic char *x[] = {\n"1 1 1 1",\n"a c #FF0000",\n"a"};\n'
bytes fuzz_decoder_choice xcf '\x03gimp xcf file\x00'
bytes fuzz_decoder_choice pcx '\x04\x0a\x05\x01\x08'
bytes fuzz_decoder_choice gif '\x05GIF89a\x01\x00\x01\x00'
bytes fuzz_decoder_choice jpg '\x06\xff\xd8\xff\xe0\x00\x10JFIF\x00'
bytes fuzz_decoder_choice tif '\x07II*\x00'
bytes fuzz_decoder_choice lbm '\x08FORM\x00\x00\x00\x04PBM '
bytes fuzz_decoder_choice png '\x09\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR'
# A profile: version 4, then score, bonus, stage, level, stagesWon,
# reserved, difficulty, hints, reshuffles.
bytes fuzz_profile journey.dat '\x04\x00\x00\x00\x10\x27\x00\x00\xe8\x03\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x03\x00\x00\x00'
bytes fuzz_profile short.dat '\x04\x00\x00\x00\x10\x27'
# A saved board of six bricks, two taken and on the undo stack, one on top.
bytes fuzz_boardfile six.dat '\x54\x53\x4b\x42\x01\x00\x00\x00\xa4\x00\x00\x00\xa0\x5b\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x04\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\xe8\xfd\x00\x00\x96\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x04\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x01\x08\x00\x00\x00\x02\x00\x00\x00\x00\x00\x06\x01\x08\x00\x00\x00\x02\x00\x00\x00\x00\x04\x00\x00\x09\x00\x00\x00\x03\x00\x00\x00\x00\x04\x06\x00\x09\x00\x00\x00\x03\x00\x00\x00\x01\x00\x01\x00\x0a\x00\x00\x00\x04\x00\x00\x00\x00\x08\x00\x00\x0a\x00\x00\x00\x04\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x35\x0f\x12\x28'
# Records: three records (layout 0 Easy cleared once, layout 31 Normal
# played, layout 64 Hard cleared), and the same cut short.
bytes fuzz_records three.dat '\x54\x53\x4b\x52\x01\x00\x00\x00\x6a\x00\x00\x00\x03\x00\x00\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x48\xee\x00\x00\x60\x09\x00\x00\xe4\x05\x43\x69\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x1f\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xac\x06\x43\x69\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x02\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\xa2\xfe\xff\xff\x49\x06\x43\x69\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\xa7\xb5\xf6\xb8'
bytes fuzz_records short.dat '\x54\x53\x4b\x52\x01\x00\x00\x00\x6a\x00\x00\x00\x03\x00\x00\x00\x00\x00\x02\x00'
bytes fuzz_strings two.dat '\x00\x00\x00\x68\x00\x00\x00\x05Start\x00\x00\x01\x90\x00\x00\x00\x00'

seed fuzz_stringsource "$root/data/strings.txt"
seed fuzz_layout "$root"/data/Layouts/*.layout
seed fuzz_highscores "$root/data/scores.txt"
seed fuzz_screenfile "$root"/data/Splash/*.txt

if [ -n "$data" ]; then
    for bag in "$data"/*.bag; do
        [ -f "$bag" ] && head -c 65536 "$bag" >"$seeds/fuzz_bag/$(basename "$bag")"
    done
    seed fuzz_strings "$data/strings.dat"
    seed fuzz_layout "$data"/Layouts/*
    seed fuzz_highscores "$data/scores.dat"
    seed fuzz_screenfile "$data"/Splash/*.txt
    # The sound effects: whole Ogg Vorbis files, and small.
    seed fuzz_musiclength "$data"/Audio/*.ogg
    # What the game wrote beside itself, when it has been played.
    seed fuzz_settings "$data"/../*.ini
    seed fuzz_profile "$data/../PlayerProfile.dat"
    seed fuzz_boardfile "$data/../SavedBoard.dat"
    seed fuzz_records "$data/../Records.dat"
    echo "fuzz: seeds from the sources and $data"
else
    echo "fuzz: seeds from the sources only (no built Data folder found; --data names one)"
fi

# --- runs ----------------------------------------------------------------
# Leaks inside the X and SDL libraries at exit are theirs, not ours.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=()
printf '%-22s %7s %12s %8s %8s  %s\n' target seconds executions cov ft result
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    crashes=$build/crashes/$target
    log=$build/logs/$target.log
    mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$rss_mb" -timeout=10
             -print_final_stats=1 -artifact_prefix="$crashes/")
    # The words of a text format, and numbers at the edges of its fields.
    dict=$root/fuzz/dicts/${target#fuzz_}.dict
    [ -f "$dict" ] && options+=(-dict="$dict")
    status=0
    "$build/fuzz/$target" "${options[@]}" "$corpus" "$seeds/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    stats=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$stats")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$stats")
    if [ "$status" -eq 0 ]; then
        result=ok
    else
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        what=$(grep -m1 -oE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer|UndefinedBehaviorSanitizer)[^(]*|runtime error: .*|broken promise: .*' "$log" || true)
        result="FAILED (${what:-exit $status}) ${artifact:-} -- see $log"
        failed+=("$target")
    fi
    printf '%-22s %7s %12s %8s %8s  %s\n' "$target" "$seconds" "${runs:--}" "${cov:--}" "${ft:--}" "$result"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
    exit 1
fi
echo "fuzz: every target ran clean"
