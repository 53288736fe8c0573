# What the scripts that play the game in the rig share. Source it after
# rig.sh, then call rig_player_args with the script's own arguments:
#   GAME XCLOSE MARKDIFF OUT-DIR WORK-DIR SHOTS-DIR
# which sets $game, $markdiff, $out, $work (the game's folder, its output in
# game.log) and $shots (the screenshots), both made afresh. A script may
# define any of the functions below again after this, as its own.
#   fail MESSAGE        says it, shows the end of the game's log, stops
#   shot NAME [DELAY]   the window's picture as $shots/NAME.png
#   click X Y           a click in the window's coordinates
#   press KEY           a key, and a moment for the game to take it
#   park                the pointer off the tiles, so no hover shows
#   logged TEXT         how many lines of the game's log hold TEXT
#   start_game          the game started afresh in $work, its window up (the
#                       log of the start before kept as game-N.log)
#   continue_journey    start_game, then Start and Continue Journey
#   new_journey_on_easy in a started game: Start, New Journey, Easy and the
#                       first help page's OK, the pointer parked

rig_player_args() {
    game=$1
    RIG_XCLOSE=$2
    markdiff=$3
    out=$4
    work=$5
    shots=$6
    trap rig_stop EXIT
    rm -rf "$work" "$shots"
    mkdir -p "$work" "$shots"
}

fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && tail -n 40 "$work/game.log" | sed 's/^/  game: /'
    rig_stop
    exit 1
}
shot() {
    sleep "${2:-0.4}"
    import -window "$RIG_WINDOW" "$shots/$1.png" || fail "no screenshot $1"
}
click() {
    rig_click "$1" "$2" || fail "could not click at $1 $2"
}
press() {
    rig_key "$1" || fail "could not press $1"
    sleep 0.25
}
park() {
    xdotool mousemove --window "$RIG_WINDOW" 1020 4
    sleep 0.2
}
logged() {
    grep -c -- "$1" "$work/game.log"
}
# Presses H and clicks the two tiles the hint marks, then checks that the
# pair was taken. $1 names the screenshots; $2, when given, is the command
# that shoots the board before the hint (it is handed the screenshot's
# name); without it the pointer is parked and the board shot.
take_hinted_pair() {
    local before marks i
    before=$(logged "MATCH Found")
    if [ -n "${2:-}" ]; then
        "$2" "$1-before-hint"
    else
        park
        shot "$1-before-hint" 0.5
    fi
    press h
    for i in 1 2 3 4 5; do
        shot "$1-hint" 0.3
        marks=$("$markdiff" "$shots/$1-before-hint.png" "$shots/$1-hint.png" 2 400) && break
    done
    [ -n "$marks" ] || fail "no marked pair found for $1"
    click $(echo "$marks" | sed -n 1p)
    sleep 0.2
    click $(echo "$marks" | sed -n 2p)
    park
    sleep 0.3
    [ "$(logged "MATCH Found")" -gt "$before" ] || fail "the marked pair $1 was not taken"
}

INTRO_START="254 507"
CONTINUE="322 352"
NEW_JOURNEY="322 242"
EASY="322 232"
PAGE_OK="512 612"
run=0
start_game() {
    run=$((run + 1))
    [ -f "$work/game.log" ] && mv "$work/game.log" "$work/game-$run.log"
    rig_start_game "$work" "$game" || fail "game did not start"
    rig_wait_window 60 || fail "no window"
    sleep 1
}
continue_journey() {
    start_game
    click $INTRO_START
    sleep 0.3
    click $CONTINUE
    park
}
new_journey_on_easy() {
    click $INTRO_START
    sleep 0.3
    click $NEW_JOURNEY
    sleep 0.3
    click $EASY
    sleep 0.4
    click $PAGE_OK
    park
}
