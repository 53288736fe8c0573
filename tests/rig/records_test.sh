#!/bin/bash
# A damaged records file in a real window: the game starts, tells the
# player once on screen, keeps the damaged bytes as Records.dat.damaged and
# writes a fresh Records.dat with the first deal; the next start says
# nothing. Screenshots in SHOTS-DIR.
#   records_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

ln -s "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# A records file cut short after its header.
printf 'TSKR\x01\x00\x00\x00\x6a\x00\x00\x00\x03\x00' >"$work/Records.dat"
damaged=$(md5sum <"$work/Records.dat")

start_game
new_journey_on_easy
sleep 1
shot damaged-told
[ "$(logged "the damaged records are kept as")" = 1 ] || fail "the damaged records were not set aside"
[ -f "$work/Records.dat.damaged" ] || fail "no Records.dat.damaged"
[ "$(md5sum <"$work/Records.dat.damaged")" = "$damaged" ] || fail "the damaged bytes were not kept whole"
# The notice's OK, then the board's first pair: the board counts as played.
click 512 440
park
take_hinted_pair first-pair
[ "$(head -c 4 "$work/Records.dat")" = TSKR ] || fail "no fresh Records.dat after the first pair"
[ "$(stat -c %s "$work/Records.dat")" = $((12 + 4 + 34 + 4)) ] ||
    fail "the fresh records do not hold the one board played ($(stat -c %s "$work/Records.dat") bytes)"

rig_close_window
rig_wait_exit 20 || fail "the game did not end"
start_game
new_journey_on_easy
sleep 1
shot second-start
[ "$(logged "WARNING: the records")" = 0 ] || fail "the fresh records were taken for damaged"
[ "$(md5sum <"$work/Records.dat.damaged")" = "$damaged" ] || fail "the damaged copy changed"
echo "PASS: a damaged records file is told, kept aside and replaced"
