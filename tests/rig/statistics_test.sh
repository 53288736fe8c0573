#!/bin/bash
# The records where the player sees them, in a real window. The statistics
# open from the game select, empty on a first start, and close back there;
# a new journey on Easy has its first two levels cleared with the cheat key,
# and the statistics, opened from the menu's Game page, show those two
# layouts cleared and the third, in play, played (their rows changed, the
# fourth's not) and close back to the menu. The layout choice of a Single game names the layout shown in
# its banner, "7 of 65" and its name, and under it what the player has done
# on it: the first layout's banner and line differ from the seventh's.
# Screenshots in SHOTS-DIR.
#   statistics_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

ln -s "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# Window coordinates: the menu backdrop sits at 112, 84.
STATISTICS="512 546"
SINGLE="322 462"
CHOICE_NEXT="952 736"
LAYOUT_NEXT="794 672"
EASIER="418 250"
PAGE_NEXT="820 612"
# The statistics' table: the "cleared / played" cells of its first three
# rows, and the totals' figures.
ROW_1=150x21+452+298
ROW_2=150x21+452+319
ROW_3=150x21+452+340
ROW_4=150x21+452+361
TOTALS=680x30+172+198
# The layout choice's banner, and the line under it.
BANNER=488x40+268+652
RECORD_LINE=500x24+120+700

pixel() {
    convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:
}
shows_page() {
    [ "$(pixel "$1" 120 300)" = "srgb(197,151,65)" ] || fail "$1 does not show its page"
}
differs() {
    local diff
    diff=$(compare -metric AE -crop "$3" "$shots/$1.png" "$shots/$2.png" null: 2>&1)
    [ "$diff" != 0 ]
}
menu_item() {
    click 512 $((84 + $1 + 24))
    sleep 0.3
}

printf '[CheatsEnabled]  = 1\n' >"$work/tessark.ini"
start_game
click $INTRO_START
shot game-select 0.5
click $STATISTICS
park
shot statistics-empty 0.6
shows_page statistics-empty
click $PAGE_OK
park
shot back-at-game-select 0.5
differs game-select back-at-game-select 800x600+112+84 && fail "closing the statistics did not go back to the game select"

# Two levels of a new journey cleared.
click $NEW_JOURNEY
sleep 0.3
click $EASY
sleep 0.4
click $PAGE_OK
park
for level in 1 2; do
    sleep 0.6
    press c
    shot "level-$level-completed" 1.6
    shows_page "level-$level-completed"
    click $PAGE_OK
    park
done
# The third level's first pair: it counts as played.
sleep 0.6
take_hinted_pair third-level
press Escape
menu_item 243
shot menu-game
menu_item 243
park
shot statistics-two-cleared 0.6
shows_page statistics-two-cleared
differs statistics-empty statistics-two-cleared "$ROW_1" || fail "the first layout's row does not show its clear"
differs statistics-empty statistics-two-cleared "$ROW_2" || fail "the second layout's row does not show its clear"
differs statistics-empty statistics-two-cleared "$ROW_3" || fail "the third layout's row does not show it in play"
differs statistics-empty statistics-two-cleared "$ROW_4" && fail "the fourth layout's row changed, never played"
differs statistics-empty statistics-two-cleared "$TOTALS" || fail "the totals did not change"
click $EASIER
shot statistics-on-hard 0.5
differs statistics-two-cleared statistics-on-hard "$ROW_1" || fail "the table on Hard shows Easy's clears"
click $PAGE_NEXT
shot statistics-page-2 0.5
click $PAGE_OK
park
shot back-at-menu 0.5
shows_page back-at-menu

# The layout choice of a Single game, from the menu's Main Menu.
menu_item 383
sleep 0.3
click $SINGLE
sleep 0.3
click $EASY
sleep 0.4
click $CHOICE_NEXT
park
shot layout-1 0.8
for i in 1 2 3 4 5 6; do
    click $LAYOUT_NEXT
    sleep 0.4
done
park
shot layout-7 0.8
differs layout-1 layout-7 "$BANNER" || fail "the banner does not name the layout shown"
differs layout-1 layout-7 "$RECORD_LINE" || fail "the line under the banner is the same for a cleared layout and another"
press q
rig_wait_exit 60 || fail "game did not quit on Q"
grep -q "ERROR" "$work/game.log" && fail "the game reported an error"
echo "statistics: the statistics showed the two cleared layouts and the layout choice named its layout"
exit 0
