#!/bin/bash
# A journey level left in the middle comes back in a real window: a
# journey continued at stage 3, level 2; a hinted pair taken and an undo
# and a pair again; Q; a second start, Continue Journey: the board, the
# tiles count and the score are as they were left (screenshots compared
# pixel for pixel, the clock aside). Then the setting off: the level is
# dealt afresh. Screenshots in SHOTS-DIR.
#   resume_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

ln -s "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

quit() {
    press q
    rig_wait_exit 60 || fail "game did not quit on Q"
    [ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
}
# The play screen without the clock: the board, and the tiles and score
# boxes of the panel.
same_play() {
    local area diff
    for area in 1024x600+0+0 70x34+220+725 100x34+804+725; do
        diff=$(compare -metric AE -crop "$area" "$shots/$1.png" "$shots/$2.png" null: 2>&1)
        [ "$diff" = 0 ] || { echo "$1 and $2 differ by $diff pixels in $area"; return 1; }
    done
}

# Waits until the play screen (the clock aside) shows the same picture
# twice running: a board dealt or taken up is drawn whole, however busy
# the machine.
settle() {
    local i
    shot "$1" 0.3
    for i in $(seq 1 20); do
        mv "$shots/$1.png" "$shots/$1-last.png"
        shot "$1" 0.3
        same_play "$1" "$1-last" >/dev/null && break
    done
    rm -f "$shots/$1-last.png"
}
# A journey at stage 3, level 2 with 23 456 points, on Normal.
fields=(23456 0 2 1 2 1 1 4 2) bytes='\x04\x00\x00\x00'
for f in "${fields[@]}"; do
    for i in 0 8 16 24; do bytes+=$(printf '\\x%02x' $(((f >> i) & 255))); done
done
printf "$bytes" >"$work/PlayerProfile.dat"

continue_journey
settle dealt
take_hinted_pair first settle
press u
take_hinted_pair second settle
settle left
quit
[ -s "$work/SavedBoard.dat" ] || fail "no board was kept at the quit"

continue_journey
settle continued
[ "$(logged "Resuming the board saved in")" = 1 ] || fail "the board was not resumed"
same_play left continued || fail "the continued board is not the one left"
same_play dealt continued && fail "the continued board is the one first dealt"
# It plays on: the undo takes back the second pair.
press u
settle undone-after-continuing
same_play left undone-after-continuing && fail "the undo changed nothing"
quit

# With the setting off the level is dealt afresh, as before.
printf '[ResumeBoard] = 0\n' >"$work/tessark.ini"
continue_journey
settle dealt-afresh
[ "$(logged "Resuming the board")" = 0 ] || fail "the board was resumed with the setting off"
same_play dealt dealt-afresh || echo "note: the fresh deal differs from the first one (deals are seeded by the clock)"
same_play left dealt-afresh && fail "the setting off still gave the board left"
quit
grep -q "\[ResumeBoard\]    = 0" "$work/tessark.ini" || fail "the setting was not written back"
[ -e "$work/SavedBoard.dat" ] && fail "a board was kept with the setting off"
echo "resume: the board left at the quit came back; with the setting off it was dealt afresh"
exit 0
