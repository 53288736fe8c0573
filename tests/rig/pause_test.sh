#!/bin/bash
# Pausing in a real window: P hides the board behind the veil, the clock
# stands and the sound device closes (the game has no sound thread while
# paused), and P plays on with the clock and the music back; a click on the
# clock pauses too; the window losing the keyboard pauses by itself; the
# pointer leaving the window over a panel button stops the button's swing.
#   pause_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

VEIL="srgb(28,14,60)"
UNDO_BUTTON="406 723"
pixel() {
    convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:
}
# The panel's clock with its caption.
CLOCK_AREA="92x55+126+704"
clock_of() {
    convert "$shots/$1.png" -crop "$CLOCK_AREA" +repage rgb:- | md5sum
}
# The veil's colour at points spread over the board, away from its texts.
veiled() {
    local at
    for at in "60 60" "960 60" "60 540" "960 540" "300 150" "700 450"; do
        [ "$(pixel "$1" $at)" = "$VEIL" ] || return 1
    done
}

# SDL's threads that feed the sound device, by their names.
sound_threads() {
    cat /proc/"$RIG_GAME_PID"/task/*/comm 2>/dev/null | grep -c '^SDLAudio'
}

start_game
new_journey_on_easy
shot pause-board 0.6
veiled pause-board && fail "the board shows the veil's colour before any pause"
[ "$(sound_threads)" -gt 0 ] || fail "no sound thread while the music plays"

press p
shot pause-veiled 0.3
veiled pause-veiled || fail "P did not hide the board behind the veil"
[ "$(sound_threads)" = 0 ] || fail "the sound device is still open while paused"
shot pause-veiled-later 2.2
[ "$(clock_of pause-veiled)" = "$(clock_of pause-veiled-later)" ] || fail "the clock ran on behind the veil"
press p
shot pause-playing-on 0.3
[ "$(pixel pause-playing-on 60 60)" = "$(pixel pause-board 60 60)" ] || fail "P again did not bring the board back"
[ "$(sound_threads)" -gt 0 ] || fail "playing on did not bring the music back"
shot pause-playing-on-later 2.2
[ "$(clock_of pause-playing-on)" != "$(clock_of pause-playing-on-later)" ] || fail "the clock stood still after playing on"

click 172 730
shot pause-clock-clicked 0.3
veiled pause-clock-clicked || fail "a click on the clock did not pause"
press p

# The keyboard given to the root window: the game is away and pauses.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
xdotool windowfocus "$root" 2>/dev/null
sleep 0.5
xdotool windowfocus "$RIG_WINDOW" 2>/dev/null
shot pause-away-and-back 0.4
veiled pause-away-and-back || fail "the window's losing the keyboard did not pause the game"
[ "$(sound_threads)" = 0 ] || fail "the sound device is still open after the away pause"
click 512 300
shot pause-clicked-on 0.3
[ "$(pixel pause-clicked-on 60 60)" = "$(pixel pause-board 60 60)" ] || fail "a click did not play on"

# Over a panel button it swings; gone from the window it rests.
xdotool mousemove --window "$RIG_WINDOW" $UNDO_BUTTON
sleep 0.5
xdotool mousemove 1250 1000
shot pause-pointer-gone-1 0.4
shot pause-pointer-gone-2 0.5
moved=$("$markdiff" "$shots/pause-pointer-gone-1.png" "$shots/pause-pointer-gone-2.png" 4 200 | awk '$2 >= 600 && $2 < 768')
[ -z "$moved" ] || fail "the panel still moves once the pointer has left the window: $moved"

rig_close_window || fail "could not close the window"
rig_wait_exit 30 || fail "the game did not end"
[ "$RIG_STATUS" = 0 ] || fail "the game ended with status $RIG_STATUS"
echo "PASS"
