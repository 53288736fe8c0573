#!/bin/bash
# The board that can no longer be cleared, in a real window. A journey is
# continued on a saved board of eight tiles (tests/rig/stuckfixture.cpp):
# the arrow keys and Enter take the two loose tiles of the kind whose other
# two lie one on the other. The warning shows above the panel at once, the
# board still in play; its button goes back one pair and the warning goes.
# The same move again, and the board played on until no pair is left: the
# "No moves" popup offers the way back, three pairs, on its own button.
# The hints alone then clear the board to the level's end. Screenshots in
# SHOTS-DIR.
#   stuck_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR STUCKFIXTURE
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
fixture=$7
rig_player_args "$1" "$2" "$3" "$4" "$5" "$6"

ln -s "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# The warning's place above the panel, and its button's middle.
WARNING_AREA=404x72+12+604
WAY_BACK="214 654"
# The middle of the button on the "No moves" popup that offers the way back.
POPUP_WAY_BACK="512 423"
POPUP_AREA=480x200+272+284

# A journey at stage 1, level 2 on Normal, and the board saved in it.
fields=(1200 0 0 1 0 1 1 12 2) bytes='\x04\x00\x00\x00'
for f in "${fields[@]}"; do
    for i in 0 8 16 24; do bytes+=$(printf '\\x%02x' $(((f >> i) & 255))); done
done
printf "$bytes" >"$work/PlayerProfile.dat"
"$fixture" "$work/SavedBoard.dat" "${fields[@]}" || fail "the fixture board was not written"

differs() {
    local diff
    diff=$(compare -metric AE -crop "$3" "$shots/$1.png" "$shots/$2.png" null: 2>&1)
    [ "$diff" != 0 ]
}

continue_journey
shot fixture 0.8
[ "$(logged "Resuming the board saved in")" = 1 ] || fail "the fixture board was not taken up"
[ "$(logged "STUCK:")" = 0 ] || fail "the fixture board was called stuck before any move"

# The top row's stacked tile first, then right: the loose tiles of its kind.
take_the_fatal_pair() {
    local before
    before=$(logged "MATCH Found")
    press Right
    press Right
    press Return
    press Right
    press Return
    [ "$(logged "MATCH Found")" = $((before + 1)) ] || fail "the arrow keys did not take the loose pair"
}
take_the_fatal_pair
shot stuck-warning 0.6
grep -q "STUCK: the board can no longer be cleared; the way back is 1 undos" "$work/game.log" ||
    fail "the fatal move was not told, or not with a way back of one undo"
differs fixture stuck-warning "$WARNING_AREA" || fail "no warning shows above the panel"

# The button: one pair back, the warning gone.
click $WAY_BACK
park
shot way-back 0.6
[ "$(logged "BACK to the last board that could be cleared: 1 undos")" = 1 ] || fail "the button did not go back"
differs fixture way-back "$WARNING_AREA" && fail "the warning stayed after the way back"

# Again, and played on to the end of the pairs: the "No moves" popup comes
# with the way back on a button of its own, three pairs back.
take_the_fatal_pair
take_hinted_pair stuck-first
take_hinted_pair stuck-second
for i in $(seq 1 30); do
    shot no-moves 0.5
    differs way-back no-moves "$POPUP_AREA" && [ "$(logged "BACK to the last")" = 1 ] && break
done
sleep 0.5
shot no-moves
differs way-back no-moves "$WARNING_AREA" && fail "the warning stands beside the popup that offers the same"
click $POPUP_WAY_BACK
park
shot popup-way-back 0.6
[ "$(logged "BACK to the last board that could be cleared: 3 undos")" = 1 ] || fail "the popup's button did not go back"

# The board it leads back to clears, by the hints alone.
for pair in first second third fourth; do
    take_hinted_pair "$pair"
done
shot cleared 0.6
[ "$(logged "MATCH Found")" = 8 ] || fail "the board was not cleared after the way back"
[ "$(sed -n '/BACK to the last board that could be cleared: 3 undos/,$p' "$work/game.log" | grep -c STUCK:)" = 0 ] ||
    fail "a board on the way was called stuck"
press q
rig_wait_exit 60 || fail "game did not quit on Q"
echo "stuck: the fatal move was told above the panel and the way back led to a board that cleared"
exit 0
