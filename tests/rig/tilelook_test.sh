#!/bin/bash
# The tiles' look changed in the menu of a real window: the Video page's
# Tiles item steps from by stage to Gold to Silver, the board around the
# menu is drawn again in silver at once, the setting is in the settings file
# as soon as it changed, and the board after the menu closes is the same
# board in the new pictures. The high-score table opened from the Game page
# closes back onto that page.
#   tilelook_test.sh GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
set -u
. "$(dirname "$0")/rig.sh"
. "$(dirname "$0")/player.sh"
rig_player_args "$@"

cp -r "$out/Data" "$work/Data"
rig_start_xvfb || fail "no X server"

# The menu's items, centred in the 1024 x 768 window: the main page's Video
# and Game, the Video page's Tiles, the Game page's High Scores, and the
# high-score table's close button.
MENU_VIDEO="512 211"
MENU_GAME="512 351"
VIDEO_TILES="512 491"
GAME_HIGH_SCORES="512 281"
SCORES_CLOSE="512 612"
pixel() {
    convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:
}
# How many pixels differ between two shots inside an area (WxH+X+Y).
changed_pixels() {
    convert "$shots/$1.png" -crop "$3" +repage "$work/crop-a.png" &&
        convert "$shots/$2.png" -crop "$3" +repage "$work/crop-b.png" || fail "could not crop $1 and $2"
    compare -metric AE "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 | sed 's/ .*//'
}
# Above the open menu: the top rows of tiles; and the board's whole area.
ABOVE_MENU="1024x84+0+0"
BOARD_AREA="1024x600+0+0"
look_in_settings() {
    sed -n 's/^\[TileLook\][[:space:]]*=[[:space:]]*//p' "$work/tessark.ini" 2>/dev/null
}

start_game
new_journey_on_easy
shot look-board-by-stage 0.6

press Escape
click $MENU_VIDEO
park
shot look-video-page 0.4
click $VIDEO_TILES
park
shot look-video-gold 0.4
[ "$(look_in_settings)" = 1 ] || fail "the look Gold is not in the settings file: $(look_in_settings)"
[ "$(changed_pixels look-video-page look-video-gold "$ABOVE_MENU")" = 0 ] ||
    fail "the first stage is dealt in gold: Gold by name changed the board"
click $VIDEO_TILES
park
shot look-video-silver 0.4
[ "$(look_in_settings)" = 2 ] || fail "the look Silver is not in the settings file: $(look_in_settings)"
changed=$(changed_pixels look-video-gold look-video-silver "$ABOVE_MENU")
[ "$changed" -ge 2000 ] || fail "the board around the menu was not drawn again in silver ($changed pixels)"

press Escape
park
shot look-board-silver 0.6
changed=$(changed_pixels look-board-by-stage look-board-silver "$BOARD_AREA")
[ "$changed" -ge 100000 ] || fail "the board after the menu is not in the new look ($changed pixels)"
# The backdrop stays as it was; only the tiles changed.
[ "$(pixel look-board-silver 4 4)" = "$(pixel look-board-by-stage 4 4)" ] || fail "the backdrop changed"

# The high scores from the Game page close back onto the Game page.
press Escape
click $MENU_GAME
park
shot look-game-page 0.4
click $GAME_HIGH_SCORES
park
shot look-high-scores 0.6
click $SCORES_CLOSE
park
shot look-back-on-game-page 0.6
moved=$("$markdiff" "$shots/look-game-page.png" "$shots/look-back-on-game-page.png" 10 30 | awk '$2 < 600')
[ -z "$moved" ] || fail "the high scores did not close back onto the Game page: $moved"
press Escape
park
# The same board in the same look: a slow build may still be putting the
# last strip of the menu's area on the display, so it is given a moment;
# a look changed would differ by far more than a strip.
for i in 1 2 3 4 5 6; do
    shot look-board-at-the-end 0.6
    left=$(changed_pixels look-board-silver look-board-at-the-end "$BOARD_AREA")
    [ "$left" = 0 ] && break
done
[ "$left" -lt 2000 ] || fail "the board is not as it was before the high scores ($left pixels differ)"

rig_close_window || fail "could not close the window"
rig_wait_exit 30 || fail "the game did not end"
[ "$RIG_STATUS" = 0 ] || fail "the game ended with status $RIG_STATUS"
[ "$(look_in_settings)" = 2 ] || fail "the look did not survive the quit: $(look_in_settings)"
echo "PASS"
