#!/bin/bash
# A player's way through the game in a real X window, driven with xdotool:
#  1. intro -> Start -> New Journey -> Easy -> help pages 1 to 6 and back ->
#     close -> a pair matched (found by pressing H and locating the marked
#     tiles in a screenshot) -> undo -> hint -> reshuffle -> the level ended
#     with the cheat key -> level completed -> next level -> quit;
#  2. a second start: Continue Journey resumes at that level;
#  3. Single on Hard -> background 7 -> layout select -> next, next,
#     previous -> Start -> play -> reshuffles and hints until refused (their
#     popups) -> quit;
#  4. the panel's calendar on stages 7 and 13;
#  5. a journey saved at its last level: the level ended -> journey won ->
#     game completed -> the high scores with the journey's score -> a fresh
#     journey.
# After the second start it also rests on each panel button (a tooltip
# each), opens the menu with Escape and with its button, visits its pages,
# toggles the shadows, steps both volumes, opens the high scores (which close
# back onto its Game page) and the credits from it, restarts the level, goes
# to the main menu and quits.
# Every screen it passes is saved in SHOTS-DIR.
#   walkthrough_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# The window's own picture, named after the screen it shows.
# Whether a screenshot shows a page on the menu backdrop, or a popup: a
# pixel of the backdrop's gold frame, or of the popup's dark stone.
pixel() {
    convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:
}
shows_page() {
    [ "$(pixel "$1" 120 300)" = "srgb(197,151,65)" ] || fail "$1 does not show its page"
}
shows_popup() {
    [ "$(pixel "$1" 300 380)" = "srgb(28,33,38)" ] || fail "$1 does not show its popup"
}
start() {
    rig_start_game "$work" "$game" || fail "game did not start"
    rig_wait_window 60 || fail "no window"
}
finish() {
    press q
    rig_wait_exit 60 || fail "game did not quit on Q"
    [ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"
}
# A 32-bit field of the profile (little-endian, after the version word):
# 0 score, 1 bonus, 2 stage, 3 level, ...
profile_field() {
    od -An -tu4 -j $((4 + 4 * $1)) -N4 "$work/PlayerProfile.dat" | tr -d ' '
}
# Writes a journey saved at stage $1, level $2 (both from 1) with $3 points,
# on Easy: the profile's version word and its nine little-endian fields.
save_profile() {
    local fields=($3 0 $(($1 - 1)) $(($2 - 1)) $(($1 - 1)) 1 0 0 0) bytes='\x04\x00\x00\x00' f i
    for f in "${fields[@]}"; do
        for i in 0 8 16 24; do bytes+=$(printf '\\x%02x' $(((f >> i) & 255))); done
    done
    printf "$bytes" >"$work/PlayerProfile.dat"
}
# A fresh start straight into the saved journey.
continue_journey() {
    start
    sleep 1
    click $INTRO_START
    sleep 0.3
    click $CONTINUE
    park
}
# Where the buttons are, in window coordinates (1024 x 768; the menu
# backdrop sits at 112, 84, the choice screens fill the window).
INTRO_START="254 507"
NEW_JOURNEY="322 242"; CONTINUE="322 352"; SINGLE="322 462"
EASY="322 232"; HARD="322 432"
PAGE_NEXT="820 612"; PAGE_PREVIOUS="204 612"; PAGE_OK="512 612"
BACKGROUND_7="512 300"; CHOICE_NEXT="952 736"
LAYOUT_NEXT="794 672"; LAYOUT_PREVIOUS="230 672"; LAYOUT_START="808 736"

# ---------------------------------------------------------------- 1. a journey
# A player who has asked for the cheat key; the rest is as on a first start.
printf '[CheatsEnabled]  = 1\n' >"$work/tessark.ini"
start
shot screen-00-intro 1
click $INTRO_START
shot screen-14-game-select
shows_page screen-14-game-select
click $NEW_JOURNEY
shot screen-15-difficulty
click $EASY
shot screen-06-help-1
shows_page screen-06-help-1
for page in 2 3 4 5 6; do
    click $PAGE_NEXT
    shot "screen-$(printf %02d $((page + 5)))-help-$page"
    shows_page "screen-$(printf %02d $((page + 5)))-help-$page"
done
for page in 5 4 3 2 1; do
    click $PAGE_PREVIOUS
done
shot help-back-at-page-1
click $PAGE_OK
park
shot play-level-1 0.5

# The hint marks a pair: find the two marked tiles and take them.
before=$(logged "MATCH Found")
shot before-hint 0.1
press h
shot hint-marked 0.1
marks=$("$markdiff" "$shots/before-hint.png" "$shots/hint-marked.png" 2 400) || fail "no marked pair found"
first=$(echo "$marks" | sed -n 1p)
second=$(echo "$marks" | sed -n 2p)
click $first
sleep 0.2
click $second
park
shot pair-taken
[ "$(logged "MATCH Found")" -gt "$before" ] || fail "the marked pair was not taken"

press u
[ "$(logged "UNDO called")" -ge 1 ] || fail "undo was not called"
grep -q "no moves in stack" "$work/game.log" && fail "there was nothing to undo"
shot undone
press h
[ "$(logged "HINT called")" -ge 2 ] || fail "the second hint was not asked"
press r
shot reshuffled

# The cheat key ends the level; a second later the level is completed.
press c
shot screen-01-level-completed 1.6
shows_page screen-01-level-completed
layouts_before=$(logged "LOADING layout")
click $PAGE_OK
park
shot play-level-2 0.6
[ "$(logged "LOADING layout")" -gt "$layouts_before" ] || fail "no next level was dealt"
finish
[ "$(profile_field 3)" = 1 ] || fail "the journey was not saved at level 2 (level field $(profile_field 3))"

# ------------------------------------------------------------ 2. continue
start
shot second-start-intro 1
click $INTRO_START
sleep 0.3
click $CONTINUE
park
shot continued 0.6
# Level 2 was dealt and left at the quit: Continue takes up that board.
[ "$(logged "Resuming the board saved in")" = 1 ] || fail "Continue Journey did not take up the board left"
[ "$(grep -c "LOADING layout" "$work/game.log")" = 0 ] || fail "Continue Journey dealt a board afresh"
[ "$(profile_field 3)" = 1 ] || fail "the journey is not at level 2"

# ------------------------------------------- 2b. the panel, tooltips and menu
# A tooltip is shaded on a dark ground (32, 32, 32) and stands above the
# part of the panel it tells of: many more such pixels in the band of the
# window above that part (from its top TOP) than without a tooltip. The
# tiles box's tip, long enough to reach the calendar in the panel's band,
# stands higher, just under the board.
dark_in_band() {
    convert "$shots/$1.png" -crop "1024x50+0+$(($2 - 50))" txt:- | grep -c '#202020'
}
tooltip_above() {
    local name=$1 top=$2
    [ "$(dark_in_band "$name" "$top")" -gt $(($(dark_in_band tooltip-none "$top") + 200)) ] ||
        fail "$name shows no tooltip above $top"
}
park
shot tooltip-none 0.4
for button in "reshuffle 618 723 691" "hint 675 723 691" "undo 406 723 691" "menu 347 723 691" \
    "help 1005 749 731" "quit 18 749 731" "tiles 255 745 640"; do
    set -- $button
    xdotool mousemove --window "$RIG_WINDOW" "$2" "$3"
    shot "tooltip-$1" 0.7
    tooltip_above "tooltip-$1" "$4"
done
park
menu_item() {
    click 512 $((84 + $1 + 24))
    sleep 0.3
}
press Escape
shot menu-main 0.3
shows_page menu-main
press Escape
park
click 347 723
shot menu-opened-by-its-button 0.4
shows_page menu-opened-by-its-button
menu_item 103
shot menu-video
shot before-shadows 0.1
menu_item 313
park
shot after-shadows 0.3
"$markdiff" "$shots/before-shadows.png" "$shots/after-shadows.png" 1 50 >/dev/null || fail "the shadows did not change"
menu_item 453
menu_item 173
shot menu-audio
menu_item 128
menu_item 208
grep -q "ERROR" "$work/game.log" && fail "a volume step reported an error"
menu_item 368
menu_item 243
shot menu-game
menu_item 173
shot screen-04-high-scores 0.5
shows_page screen-04-high-scores
# Its close goes back to the Game page it was opened from.
click $PAGE_OK
park
shot menu-game-again 0.3
shows_page menu-game-again
menu_item 383
shot screen-05-about 0.5
shows_page screen-05-about
click $PAGE_OK
park
press Escape
sleep 0.3
menu_item 243
restarts=$(logged "Shuffling board")
menu_item 313
park
shot restarted 0.5
[ "$(logged "Shuffling board")" -gt "$restarts" ] || fail "the level was not restarted"
press Escape
sleep 0.3
menu_item 383
shot main-menu-from-the-menu 0.4
shows_page main-menu-from-the-menu
click $CONTINUE
park
sleep 0.5
press Escape
sleep 0.3
menu_item 453
rig_wait_exit 60 || fail "Quit Game in the menu did not end the game"
[ "$RIG_STATUS" = 0 ] || fail "exit status $RIG_STATUS"

# ------------------------------------------------------------ 3. a single game
start
sleep 1
click $INTRO_START
sleep 0.3
click $SINGLE
sleep 0.3
click $HARD
shot screen-16-background-select
click $BACKGROUND_7
shot background-7-chosen
click $CHOICE_NEXT
shot screen-17-layout-select 0.6
click $LAYOUT_NEXT
sleep 0.3
click $LAYOUT_NEXT
sleep 0.3
click $LAYOUT_PREVIOUS
shot layout-browsed 0.5
click $LAYOUT_START
park
shot single-play 0.5
# Hard gives three reshuffles and five hints (and one of each for every
# 10 000 and 5 000 points of the journey): asked often enough, they are
# refused with their popups.
for i in 1 2 3 4 5 6; do press r; done
shot screen-18-no-shuffles 0.2
shows_popup screen-18-no-shuffles
sleep 3.3
for i in 1 2 3 4 5 6 7 8 9 10; do press h; done
shot screen-19-no-hints 0.2
shows_popup screen-19-no-hints
sleep 3.3
finish

# ------------------------------------------ 4. the calendar on later stages
# A journey saved at stage 7, level 3 and at stage 13, level 4.
for saved in "7 3" "13 4"; do
    set -- $saved
    save_profile "$1" "$2" 0
    continue_journey
    shot "panel-stage-$1" 0.6
    finish
done

# ------------------------------------------------------- 5. the journey's end
# A journey saved at its last level, 400 000 points in hand, on Easy.
save_profile 13 5 400000
continue_journey
sleep 0.5
press c
shot screen-02-journey-won 1.6
shows_page screen-02-journey-won
click $PAGE_OK
shot screen-03-game-completed 0.6
shows_page screen-03-game-completed
# The journey's score among the best, then a fresh journey.
click $PAGE_OK
park
shot screen-04-high-scores-at-the-end 0.6
shows_page screen-04-high-scores-at-the-end
click $PAGE_OK
park
shot fresh-journey 0.6
finish
[ "$(profile_field 2)" = 0 ] && [ "$(profile_field 3)" = 0 ] && [ "$(profile_field 0)" = 0 ] ||
    fail "the finished journey was not started afresh"
grep -q '^4[0-9][0-9][0-9][0-9][0-9]$' "$work/Data/scores.dat" || fail "the journey's score is not in the high scores"

grep -q "ERROR" "$work/game.log" && fail "the game reported an error"
echo "PASS: the walk-through went through $(ls "$shots" | wc -l) screenshots in $shots"
