#!/bin/bash
# What a player trusts the game with, in a real window: a stage won and the
# game killed at once keeps the stage; keys on the level-completed screen
# change nothing; a second start on the same folder says so on the screen
# and leaves every file alone; a hang-up and a lost display keep the board
# in hand. Screenshots in SHOTS-DIR.
#   trust_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

ln -s "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# The journey the profile holds: its nine fields, one a line.
profile_fields() {
    od -An -v -t d4 -j 4 "$work/PlayerProfile.dat" | tr -s ' ' '\n' | sed '/^$/d'
}
profile_field() {
    profile_fields | sed -n "$(($1 + 1))p"
}
# Every file of the player's folder with its checksum, the logs aside.
folder_state() {
    (cd "$work" && find . -maxdepth 1 -type f ! -name '*.log' -print0 | sort -z | xargs -0 md5sum)
}

# The last level of the third stage, 23 456 points, on Normal; the cheat
# key on.
fields=(23456 0 2 4 2 1 1 4 2) bytes='\x04\x00\x00\x00'
for f in "${fields[@]}"; do
    for i in 0 8 16 24; do bytes+=$(printf '\\x%02x' $(((f >> i) & 255))); done
done
printf "$bytes" >"$work/PlayerProfile.dat"
printf '[CheatsEnabled] = 1\n' >"$work/tessark.ini"

# A stage won, then the game killed on its result: the profile already
# holds the next stage.
continue_journey
sleep 0.5
press c
sleep 1.8
shot completed
for k in h r u c Left Return; do press "$k"; done
shot completed-after-keys 0.6
diff=$(compare -metric AE "$shots/completed.png" "$shots/completed-after-keys.png" null: 2>&1)
[ "$diff" = 0 ] || fail "keys on the level-completed screen changed it ($diff pixels)"
[ "$(logged "Reshuffl")" = 0 ] || fail "a reshuffle was charged behind the screen"
kill -9 "$RIG_GAME_PID"
wait "$RIG_GAME_PID" 2>/dev/null
RIG_GAME_PID=
[ "$(profile_field 2)" = 3 ] && [ "$(profile_field 3)" = 0 ] ||
    fail "after the kill the profile is at stage $(profile_field 2), level $(profile_field 3), not 3, 0"
[ "$(profile_field 0)" -gt 23456 ] || fail "the stage's points were not banked: $(profile_field 0)"
[ "$(profile_field 4)" = 3 ] || fail "stages won: $(profile_field 4)"

# A second start on the same folder while the first plays.
continue_journey
sleep 0.5
first=$RIG_GAME_PID
firstWindow=$RIG_WINDOW
before=$(folder_state)
( cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$game" \
    >second.log 2>&1 ) &
second=$!
# Its window once it has drawn its first frame.
secondWindow=
for i in $(seq 1 300); do
    if grep -q "another game holds the player's folder" "$work/second.log" 2>/dev/null &&
        grep -q "SDL_ShowCurser" "$work/second.log"; then
        secondWindow=$(xdotool search --pid "$second" --name '^Tessark$' 2>/dev/null | tail -n 1)
        [ -n "$secondWindow" ] && break
    fi
    kill -0 "$second" 2>/dev/null || fail "the second game ended before showing why"
    sleep 0.1
done
[ -n "$secondWindow" ] || fail "the second game did not notice the first, or showed no window"
sleep 2
import -window "$secondWindow" "$shots/second-start.png" || fail "no screenshot of the second game"
"$RIG_XCLOSE" "$secondWindow"
for i in $(seq 1 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second game did not close"
wait "$second"
status=$?
[ "$status" = 0 ] || fail "the second game ended with status $status"
[ "$(folder_state)" = "$before" ] || fail "the second game changed the player's files"

# A hang-up keeps the board in hand, as a quit does.
RIG_GAME_PID=$first
RIG_WINDOW=$firstWindow
rm -f "$work/SavedBoard.dat"
kill -HUP "$first"
rig_wait_exit 30 || fail "the game did not end on a hang-up"
[ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS after a hang-up"
[ -s "$work/SavedBoard.dat" ] || fail "no board was kept at the hang-up"

# The display going away keeps it too.
continue_journey
sleep 0.5
[ "$(logged "Resuming the board saved in")" = 1 ] || fail "the board was not resumed"
rm -f "$work/SavedBoard.dat"
kill "$RIG_XVFB_PID"
wait "$RIG_XVFB_PID" 2>/dev/null
RIG_XVFB_PID=
rig_wait_exit 30 || fail "the game did not end when the display went away"
[ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS when the display went away"
grep -q "the display went away" "$work/game.log" || fail "the loss of the display went unnoticed"
[ -s "$work/SavedBoard.dat" ] || fail "no board was kept when the display went away"
echo "trust: a won stage survived a kill, keys behind the result did nothing, a second start changed nothing, a hang-up and a lost display kept the board"
exit 0
