#!/bin/bash
# The soak: the whole Journey of 65 levels played through in a real window
# under Xvfb, once on each difficulty, with the game built with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
#
#   scripts/soak.sh [BUILD-DIR] [DIFFICULTY...]
#
# BUILD-DIR (default build-soak) is configured and built with the
# sanitizers when it holds no game yet. DIFFICULTY is easy, normal or hard
# (default: all three, one after the other, in one player's folder).
#
# On the way it visits every screen a journey passes (intro, game select,
# difficulty, the six help pages, level completed 65 times, journey won,
# game completed) and every page of the menu, takes a hinted pair, undoes,
# hints and reshuffles on the first level of each stage, quits in the middle
# of the journey and continues it, toggles the shadows and steps both
# volumes. Each level is ended with the cheat key. Afterwards it checks that
# the profile holds a fresh journey, that the high-score table holds the
# journeys' scores, that the settings hold what the menu changed, that the
# thirteen wallpapers were written, and that the sanitizers found nothing:
# every leak in the game's own code fails the soak; the leaks of system
# libraries that are allowed are named, with a reason each, in
# tests/lsan.supp.
#
# Takes about 15 minutes on 2 cores; its figures go to standard output and
# the game's logs and screenshots to BUILD-DIR/soak/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-soak}")
shift || true
difficulties=("$@")
[ ${#difficulties[@]} -eq 0 ] && difficulties=(easy normal hard)

if [ ! -x "$build/out/tessark" ]; then
    "$root/scripts/setup.sh"
    "$root/scripts/build.sh" "$build" -DTESSARK_SANITIZE=ON -DTESSARK_BENCH=OFF || exit 1
fi
game=$build/out/tessark
xclose=$build/tests/xclose
markdiff=$build/tests/markdiff
xpixel=$build/tests/xpixel
work=$build/soak/work
shots=$build/soak/shots
logs=$build/soak/logs
RIG_XCLOSE=$xclose
. "$root/tests/rig/rig.sh"

fail() {
    echo "SOAK FAILED: $*"
    [ -f "$work/game.log" ] && tail -n 60 "$work/game.log" | sed 's/^/  game: /'
    rig_stop
    exit 1
}
trap rig_stop EXIT

rm -rf "$build/soak"
mkdir -p "$work" "$shots" "$logs"
cp -r "$build/out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# SDL loads the X libraries at run time and unloads them when it quits, so
# whatever they keep to the end would be reported without a name and could
# not be told from a leak of ours. Loaded from the start they stay, and
# their allocations keep the names the suppressions list. (SDL 2 itself
# cannot be loaded so: its functions share their names with the 1.2 layer's.)
preload=$(gcc -print-file-name=libasan.so)
for lib in libX11.so.6 libXext.so.6 libXcursor.so.1 libXi.so.6 libXfixes.so.3 \
    libXrandr.so.2 libXss.so.1 libXxf86vm.so.1 libxkbcommon.so.0 libX11-xcb.so.1 libxcb.so.1; do
    path=$(/sbin/ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] && preload=${preload:+$preload:}$path
done
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23:log_path=$logs/asan
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=1:exitcode=23
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan

runs=0
start() {
    # rig_start_game turns leak detection off for the ordinary window
    # tests; the soak wants it on, so it starts the game itself.
    ( cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
        "$game" >>"$work/game.log" 2>&1 ) &
    RIG_GAME_PID=$!
    runs=$((runs + 1))
    rig_wait_window 90 || fail "no window"
    sleep 1.5
}
finish() {
    rig_key q || fail "could not press Q"
    rig_wait_exit 120 || fail "game did not quit on Q"
    [ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS (23: the sanitizers found something)"
}
shot() {
    sleep "${2:-0.5}"
    import -window "$RIG_WINDOW" "$shots/$1.png" || fail "no screenshot $1"
}
click() {
    rig_click "$1" "$2" || fail "could not click at $1 $2"
    sleep 0.4
}
press() {
    rig_key "$1" || fail "could not press $1"
    sleep 0.3
}
park() {
    xdotool mousemove --window "$RIG_WINDOW" 1020 4
    sleep 0.2
}
logged() {
    grep -c -- "$1" "$work/game.log"
}
# A screen drawn on the menu backdrop shows its gold frame here.
shows_page() {
    [ "$("$xpixel" "$RIG_WINDOW" 120 300)" = "197 151 65" ]
}
# Waits until a page shows (a screen opens a second after a level ends)
# and keeps its picture; fails after about ten seconds.
wait_page() {
    local name=$1 i
    for i in $(seq 1 50); do
        sleep 0.2
        if shows_page; then
            shot "$name" 0.1
            return 0
        fi
    done
    shot "$name" 0
    fail "$name: no page appeared"
}
# Little-endian 32-bit fields of the profile after its version word:
# 0 score, 1 bonus, 2 stage, 3 level.
profile_field() {
    od -An -tu4 -j $((4 + 4 * $1)) -N4 "$work/PlayerProfile.dat" | tr -d ' '
}
setting() {
    sed -n "s/^\[$1\][[:space:]]*=[[:space:]]*\([^[:space:]]*\).*/\1/p" "$work/tessark.ini" | tail -n 1
}

INTRO_START="254 507"
NEW_JOURNEY="322 242"; CONTINUE="322 352"
PAGE_NEXT="820 612"; PAGE_PREVIOUS="204 612"; PAGE_OK="512 612"
declare -A DIFFICULTY=([easy]="322 232" [normal]="322 332" [hard]="322 432")
menu_item() {
    click 512 $((84 + $1 + 24))
}
# Waits until no page shows (a closed screen goes at the next tick).
wait_no_page() {
    local name=$1 i
    for i in $(seq 1 50); do
        sleep 0.2
        shows_page || return 0
    done
    shot "$name" 0
    fail "$name: the page did not close"
}
# Escape opens the menu at the next tick.
open_menu() {
    press Escape
    wait_page "$1"
}

# Everything the menu offers, page by page, closed again at the end: the
# Video page with a shadow toggle, the Audio page with a step of each
# volume, the Game page with the high scores and the credits.
visit_menu() {
    local tag=$1
    open_menu "$tag-menu-main"
    menu_item 103
    shot "$tag-menu-video" 0.1
    menu_item 368
    menu_item 448
    menu_item 173
    shot "$tag-menu-audio" 0.2
    menu_item 128
    menu_item 208
    menu_item 368
    menu_item 243
    shot "$tag-menu-game" 0.2
    menu_item 173
    wait_page "$tag-high-scores"
    click $PAGE_OK
    wait_no_page "$tag-high-scores-closed"
    open_menu "$tag-menu-again"
    menu_item 243
    menu_item 383
    wait_page "$tag-credits"
    click $PAGE_OK
    wait_no_page "$tag-credits-closed"
    park
}

# Plays on the first level of a stage: a hinted pair found on the screen
# and taken, an undo, another hint and a reshuffle. Where the two marks lie
# close together the centres found in the screenshots can miss a tile; such
# a pair is counted, not taken, and the soak goes on.
pairs_taken=0
pairs_missed=0
play_a_little() {
    local tag=$1 marks first second before
    before=$(logged "MATCH Found")
    shot "$tag-before-hint" 0.2
    press h
    shot "$tag-hint" 0.1
    # The rig's own tool is not under test: its leaks are not looked for.
    marks=$(ASAN_OPTIONS=detect_leaks=0 "$markdiff" "$shots/$tag-before-hint.png" "$shots/$tag-hint.png" 2 400) ||
        fail "$tag: no marked pair found"
    first=$(echo "$marks" | sed -n 1p)
    second=$(echo "$marks" | sed -n 2p)
    click $first
    click $second
    park
    if [ "$(logged "MATCH Found")" -gt "$before" ]; then
        pairs_taken=$((pairs_taken + 1))
        rm -f "$shots/$tag-before-hint.png" "$shots/$tag-hint.png"
    else
        pairs_missed=$((pairs_missed + 1))
        echo "soak: $tag: the marked pair was not taken (screenshots kept)"
        click $first  # lets go of the tile it selected
        park
    fi
    press u
    press h
    press r
}

begin=$(date +%s)
printf '[CheatsEnabled]  = 1\n' >"$work/tessark.ini"
shadow_toggles=0
journey_scores=()
for difficulty in "${difficulties[@]}"; do
    [ -n "${DIFFICULTY[$difficulty]:-}" ] || fail "unknown difficulty $difficulty"
    started=$(date +%s)
    start
    shot "$difficulty-intro"
    click $INTRO_START
    wait_page "$difficulty-game-select"
    click $NEW_JOURNEY
    wait_page "$difficulty-difficulty"
    click ${DIFFICULTY[$difficulty]}
    for page in 1 2 3 4 5 6; do
        wait_page "$difficulty-help-$page"
        [ "$page" -lt 6 ] && click $PAGE_NEXT
    done
    click $PAGE_PREVIOUS
    click $PAGE_OK
    park
    sleep 0.5
    for level in $(seq 1 65); do
        stage=$(((level - 1) / 5 + 1))
        tag=$(printf '%s-%02d-%d' "$difficulty" "$stage" $(((level - 1) % 5 + 1)))
        if [ $(((level - 1) % 5)) = 0 ]; then
            play_a_little "$tag"
        fi
        if [ "$level" = 1 ] || [ "$level" = 33 ]; then
            visit_menu "$tag"
            shadow_toggles=$((shadow_toggles + 1))
        fi
        if [ "$level" = 30 ] || [ "$level" = 65 ]; then
            # Quit in the middle of the journey and come back to it.
            finish
            [ "$(profile_field 2)" = $((stage - 1)) ] && [ "$(profile_field 3)" = $(((level - 1) % 5)) ] ||
                fail "$tag: the journey was saved at stage $(profile_field 2) level $(profile_field 3)"
            journey_score=$(profile_field 0)
            start
            click $INTRO_START
            wait_page "$tag-game-select"
            click $CONTINUE
            park
            sleep 0.6
        fi
        press c
        if [ "$level" -lt 65 ]; then
            wait_page "$tag-level-completed"
            click $PAGE_OK
            wait_no_page "$tag-next-level"
            park
        fi
    done
    wait_page "$difficulty-journey-won"
    click $PAGE_OK
    wait_page "$difficulty-game-completed"
    click $PAGE_OK
    park
    sleep 0.5
    finish
    [ "$(profile_field 0)" = 0 ] && [ "$(profile_field 2)" = 0 ] && [ "$(profile_field 3)" = 0 ] ||
        fail "$difficulty: the finished journey was not started afresh"
    journey_scores+=("$journey_score")
    echo "soak: $difficulty done in $(($(date +%s) - started)) s; score at the last level $journey_score"
done

# ---------------------------------------------------------------- afterwards
problems=0
check() {
    if eval "$2"; then echo "  ok: $1"; else echo "  NOT OK: $1"; problems=$((problems + 1)); fi
}
echo "soak: ${#difficulties[@]} journeys, $runs starts of the game, $(($(date +%s) - begin)) s"
check "every level dealt ($((65 * ${#difficulties[@]})) journeys' levels and the restarts)" \
    "[ \$(logged 'LOADING layout') -ge $((65 * ${#difficulties[@]})) ]"
check "the thirteen wallpapers written" "[ \$(find '$work/Data/Backgrounds' -type f | wc -l) -ge 13 ]"
lowest=$(sed -n 20p "$work/Data/scores.dat")
for score in "${journey_scores[@]}"; do
    if [ "$score" -gt "${lowest:-0}" ]; then
        check "a journey's score ($score at its last level, more at its end) is in the high scores" \
            "awk 'NR % 2 == 0 && \$1 >= $score { found = 1 } END { exit !found }' '$work/Data/scores.dat'"
    fi
done
check "the settings kept the cheat key" "[ \"\$(setting CheatsEnabled)\" = 1 ]"
expected_shadows=$(((shadow_toggles % 2) == 0 ? 1 : 0))
check "the settings hold the shadows as the menu left them ($expected_shadows)" \
    "[ \"\$(setting DropShadows)\" = $expected_shadows ]"
check "hinted pairs found on the screen and taken ($pairs_taken, $pairs_missed missed)" \
    "[ $pairs_taken -gt $((3 * pairs_missed)) ]"
check "no ERROR printed" "! grep -q ERROR '$work/game.log'"
check "no sanitizer report (no error, no leak of ours, no undefined behaviour)" \
    "! cat '$logs'/* 2>/dev/null | grep -q -e 'ERROR: ' -e 'leak of' -e 'runtime error'"
echo "  system-library leaks let pass (tests/lsan.supp), each game's own, alike ones counted:"
for log in "$logs"/asan.*; do
    [ -f "$log" ] || continue
    awk '$1 ~ /^[0-9]+$/ && NF == 3 { printf "%s: %d allocations, %d bytes; ", $3, $1, $2 }' "$log"
    echo
done | sort | uniq -c | sed 's/^/   /'

echo "  high-score table now:"
paste - - <"$work/Data/scores.dat" | sed 's/^/    /'
[ "$problems" = 0 ] || { echo "SOAK FAILED: $problems checks"; exit 1; }
echo "SOAK PASSED"
