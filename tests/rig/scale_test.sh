#!/bin/bash
# The window shown twice its size on a desktop with room for it, in a real X
# window: automatic scale picks 2; with -scale 2 the player goes Start -> New
# Journey -> Easy, closes the help and takes a hinted pair, clicking where
# the tiles show in the enlarged window (the SDL 1.2 layer maps the mouse
# back to the game's 1024 x 768). The picture must be the game's own, every
# pixel a sharp 2 x 2 square. Screenshots are left in SHOTS-DIR.
#   scale_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
# The player's own variables would decide instead of the game.
unset SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD

# 90 % of it is 2160 x 1620: room for 2048 x 1536, not for 3072 x 2304.
rig_start_xvfb 2400x1800 || fail "no X server"

S=2
# Clicks at a point given in the game's own 1024 x 768 coordinates.
click() {
    rig_click $(($1 * S)) $(($2 * S)) || fail "could not click at $1 $2"
}
start() {
    rig_start_game "$work" "$game" "$@" || fail "game did not start"
    rig_wait_window 60 || fail "no window"
    local size
    size=$(xdotool getwindowgeometry "$RIG_WINDOW" | sed -n 's/.*Geometry: //p')
    [ "$size" = "2048x1536" ] || fail "window is $size, not 2048x1536"
}
finish() {
    rig_key q || fail "could not press q"
    rig_wait_exit 60 || fail "game did not quit on Q"
    [ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
}
# Nearest-pixel scaling: halving the picture and doubling it again gives
# back the very same pixels. (The layer's linear default would not.)
sharp() {
    convert "$shots/$1.png" -sample 50% -sample 200% "$work/resampled.png" || fail "could not resample $1"
    local differing
    differing=$(compare -metric AE "$shots/$1.png" "$work/resampled.png" null: 2>&1)
    [ "$differing" = 0 ] || fail "$1 is not scaled pixel for pixel ($differing pixels differ)"
}

# 1. Left to the game, the factor is 2, and it is written back as automatic.
start
grep -q '^Window scale 2 (automatic)$' "$work/game.log" || fail "the automatic factor was not 2"
grep -q '^Trying to set screen to 1024x768x24$' "$work/game.log" || fail "the game no longer draws at 1024 x 768"
sleep 1
shot intro-automatic
sharp intro-automatic
finish
grep -q '^\[WindowScale\]    = 0$' "$work/tessark.ini" || fail "WindowScale 0 was not written back"

# 2. -scale 2, and a game played through the enlarged window.
start -scale 2
grep -q '^Window scale 2$' "$work/game.log" || fail "-scale 2 was not taken"
sleep 1
click 254 507                  # intro: Start
shot game-select
click 322 242                  # New Journey
shot difficulty
click 322 232                  # Easy
shot help-1
click 512 612                  # the help's OK
xdotool mousemove --window "$RIG_WINDOW" $((1020 * S)) $((4 * S))
shot play 0.6
sharp play
shot before-hint 0.1
rig_key h || fail "could not press h"
shot hint-marked 0.3
marks=$("$markdiff" "$shots/before-hint.png" "$shots/hint-marked.png" 2 $((400 * S * S))) ||
    fail "no marked pair found"
first=$(echo "$marks" | sed -n 1p)
second=$(echo "$marks" | sed -n 2p)
[ -n "$second" ] || fail "the hint marked fewer than two tiles"
selected=$(logged "SELECTing brick")
# markdiff gives window pixels already, twice the game's coordinates.
rig_click $first || fail "could not click the first tile"
sleep 0.3
[ "$(logged "SELECTing brick")" -gt "$selected" ] || fail "a click on the marked tile at $first selected nothing"
shot tile-selected 0.1
matched=$(logged "MATCH Found")
rig_click $second || fail "could not click the second tile"
sleep 0.3
[ "$(logged "MATCH Found")" -gt "$matched" ] || fail "the marked pair was not taken"
shot pair-taken
finish
grep -q '^\[WindowScale\]    = 2$' "$work/tessark.ini" || fail "WindowScale 2 was not written back"

echo "PASS: a window twice its size, sharp, played through with the mouse; screenshots in $shots"
