#!/bin/bash
# Redo, the new game key and the Single board kept, in a real window. A
# Single game on a layout of four tiles far apart (all four always match):
# a pair taken with the keys, undone with U and taken again with Y, which
# leaves the very board the pair left. N then asks before the board is
# lost; answered no, the board stays. Quit and started again, the Single
# game offers the board left, and yes brings it back as it was.
#   redo_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
printf 'Four tiles far apart\n3 4 0\n3 10 0\n3 16 0\n3 22 0\n' >"$work/Data/four.layout"
rig_start_xvfb || fail "no X server"

SINGLE="322 462"; EASY="322 232"; CHOICE_NEXT="952 736"; LAYOUT_START="808 736"
# The patches where two screenshots of the board differ, "x y" a line; the
# panel below the board is left out.
changes() {
    "$markdiff" "$shots/$1.png" "$shots/$2.png" 4 200 | awk '$2 < 600'
}
pixel() {
    convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:
}
single_game() {
    rig_start_game "$work" "$game" -layout '\four.layout' || fail "game did not start"
    rig_wait_window 60 || fail "no window"
    sleep 1
    click $INTRO_START
    sleep 0.3
    click $SINGLE
    sleep 0.4
}

single_game
click $EASY
sleep 0.4
click $CHOICE_NEXT
sleep 0.6
click $LAYOUT_START
park
shot redo-board 0.6
grep -q "LOADING layout - .*four.layout" "$work/game.log" || fail "the four-tile layout was not dealt"

# A pair taken with the keyboard: the cursor on the first tile, the next.
press Right
press Return
press Right
before=$(logged "MATCH Found")
press Return
[ "$(logged "MATCH Found")" -gt "$before" ] || fail "no pair was taken"
shot redo-pair-taken 0.5
[ -n "$(changes redo-board redo-pair-taken)" ] || fail "the pair taken left the board as it was"

press u
shot redo-undone 0.5
[ -n "$(changes redo-pair-taken redo-undone)" ] || fail "U did not put the pair back"

press y
shot redo-redone 0.5
[ "$(logged "REDO bricks")" = 1 ] || fail "Y took no pair again"
[ -z "$(changes redo-pair-taken redo-redone)" ] ||
    fail "the redone board differs from the one the pair left: $(changes redo-pair-taken redo-redone)"
grep -q "MATCH Found" <(tail -n 3 "$work/game.log") && fail "the redo was taken as a pair picked"

# Undone and redone by Ctrl+Shift+Z too.
press u
press ctrl+shift+z
[ "$(logged "REDO bricks")" = 2 ] || fail "Ctrl+Shift+Z took no pair again"
[ -f "$work/SingleBoard.dat" ] || fail "the Single board with a pair taken was not kept"

# N with a pair taken asks first; No leaves the board as it is.
press n
shot redo-question 0.6
# The question's box: the gold frame of its Yes button.
[ "$(pixel redo-question 400 $((284 + 122)))" = "srgb(197,151,65)" ] || fail "no question popup over the board"
press n
shot redo-question-declined 0.6
[ -z "$(changes redo-redone redo-question-declined)" ] || fail "declining the new deal changed the board"

# Quit: the board is kept; the Single game offers it, and Y takes it up.
press q
rig_wait_exit 60 || fail "game did not quit on Q"
[ -f "$work/SingleBoard.dat" ] || fail "no Single board kept at quit"
single_game
shot redo-resume-question 0.6
press y
park
shot redo-resumed 0.8
grep -q "Resuming the Single board kept" "$work/game.log" || fail "the kept Single board was not taken up"
[ -z "$(changes redo-redone redo-resumed)" ] || fail "the board taken up differs: $(changes redo-redone redo-resumed)"

press q
rig_wait_exit 60 || fail "game did not quit on Q"
[ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
grep -q "ERROR" "$work/game.log" && fail "the game reported an error"
echo "PASS: undo and redo, the question before a new deal and the Single board kept; screenshots in $shots"
