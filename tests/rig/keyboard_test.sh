#!/bin/bash
# Keyboard play in a real window. Every level plays a layout of two tiles
# side by side, which are always dealt as a pair: the arrow keys show the
# cursor and step it from one to the other, Enter takes each, and the level
# is completed without a click on the board.
#   keyboard_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
printf 'Two tiles side by side\n3 10 0\n3 12 0\n' >"$work/Data/pair.layout"
rig_start_xvfb || fail "no X server"

# The patches where two screenshots of the board differ, "x y" a line, the
# largest first; the panel's clock below the board is left out.
changes() {
    "$markdiff" "$shots/$1.png" "$shots/$2.png" 4 200 | awk '$2 < 600'
}
rig_start_game "$work" "$game" -layout '\pair.layout' || fail "game did not start"
rig_wait_window 60 || fail "no window"
sleep 1
# The pointer rests away from the tiles: nothing is hovered.
new_journey_on_easy
shot keys-board 0.6
grep -q "LOADING layout - .*pair.layout" "$work/game.log" || fail "the two-tile layout was not dealt"
grep -q "loading default layout" "$work/game.log" && fail "the two-tile layout was refused"

# The first arrow shows the cursor on the left tile, drawn as the hover is.
press Right
shot keys-cursor-left 0.1
left=$(changes keys-board keys-cursor-left)
[ -n "$left" ] || fail "the first arrow showed no cursor"
[ "$(echo "$left" | wc -l)" = 1 ] || fail "the first arrow changed more than one tile: $left"
press Return
press Right
shot keys-cursor-right 0.1
right=$(changes keys-cursor-left keys-cursor-right)
lx=${left%% *}
for x in $(echo "$right" | cut -d' ' -f1); do
    [ "$x" -gt $((lx + 20)) ] && moved=1
done
[ "${moved:-0}" = 1 ] || fail "the cursor did not move right (left tile at $lx, changes at: $right)"

before=$(logged "MATCH Found")
press KP_Enter
[ "$(logged "MATCH Found")" -gt "$before" ] || fail "Enter on the second tile took no pair"
shot keys-pair-taken 0.2
shot keys-level-completed 1.6
[ "$(convert "$shots/keys-level-completed.png" -format "%[pixel:p{120,300}]" info:)" = "srgb(197,151,65)" ] ||
    fail "the level-completed page did not follow"

press q
rig_wait_exit 60 || fail "game did not quit on Q"
[ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
grep -q "ERROR" "$work/game.log" && fail "the game reported an error"
echo "PASS: a pair taken with the arrow keys and Enter; screenshots in $shots"
