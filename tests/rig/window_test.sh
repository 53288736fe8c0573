#!/bin/bash
# Starts the game in a real X window, looks at it, closes the window and
# checks that the game ended cleanly and kept the player's files.
#   window_test.sh GAME XCLOSE OUT-DIR WORK-DIR
set -u
game=$1
RIG_XCLOSE=$2
out=$3
work=$4
. "$(dirname "$0")/rig.sh"

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; rig_stop; exit 1; }
trap rig_stop EXIT

rm -rf "$work"
mkdir -p "$work"
cp -r "$out/Data" "$work/Data"

rig_start_xvfb || fail "no X server"

run_once() {
    rig_start_game "$work" "$game" || fail "game did not start"
    rig_wait_window 60 || fail "no window"
    sleep 0.5
    rig_screenshot "$work/$1" || fail "no screenshot"
    local size
    size=$(xdotool getwindowgeometry "$RIG_WINDOW" | sed -n 's/.*Geometry: //p')
    [ "$size" = "1024x768" ] || fail "window is $size, not 1024x768"
    rig_close_window || fail "could not ask the window to close"
    rig_wait_exit 60 || fail "game did not quit after its window was closed"
    [ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
}

run_once first.png
log=$work/game.log
grep -q '^VERSION INFO: $' "$log" || fail "no banner"
grep -q '^Tessark.* - Build ' "$log" || fail "no version line"
grep -q '^Trying to set screen to 1024x768x24$' "$log" || fail "no video mode line"
grep -q '^Error, parsing ini file, failed to open tessark.ini$' "$log" || fail "first start should find no settings file"
grep -q '^TIME RENDER Total = ' "$log" || fail "frame loop did not report its totals"
head -n 1 "$work/tessark.ini" | grep -q '^\[ScreenResX\]	 = 1024$' || fail "settings file not written back"
[ "$(stat -c %s "$work/PlayerProfile.dat")" = 40 ] || fail "profile is not 40 bytes"
[ "$(od -An -tu4 -N4 "$work/PlayerProfile.dat" | tr -d ' ')" = 4 ] || fail "profile version is not 4"

# A second start reads what the first one wrote, without complaint.
cp "$work/PlayerProfile.dat" "$work/profile.before"
run_once second.png
grep -q 'Error' "$work/game.log" && fail "second start reported an error"
cmp -s "$work/PlayerProfile.dat" "$work/profile.before" || fail "the profile changed without play"

grep -q 'not allowing toggle to windowed mode' "$work/game.log" && fail "a 1280x1024 desktop was taken for a small one"

# On a desktop smaller than 1024 x 768 the game still opens its window but
# says it will not leave full screen later.
rig_stop
rig_start_xvfb 1000x700 || fail "no small X server"
run_once small.png
grep -q '^ERROR: Screen is (1000x700), not allowing toggle to windowed mode$' "$work/game.log" ||
    fail "the small desktop was not noticed"

echo "PASS: window opened, closed cleanly three times; screenshots in $work"
