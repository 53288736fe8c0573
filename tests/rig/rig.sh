# The real-window rig: source this file, then start an X server, start the
# game in it, drive it with xdotool, take screenshots and close it the way a
# window manager would. Every function returns non-zero on failure.
#
#   rig_start_xvfb [WxH]            starts Xvfb (1280x1024) on a free display, exports DISPLAY
#   rig_start_game DIR BIN [ARGS]   runs BIN from folder DIR, output in DIR/game.log
#   rig_wait_window [SECONDS]       waits for the game's window, sets RIG_WINDOW
#   rig_screenshot FILE             saves the whole screen as a PNG
#   rig_click X Y / rig_key KEY     drives the window
#   rig_close_window                asks the window to close (WM_DELETE_WINDOW)
#   rig_wait_exit [SECONDS]         waits for the game, sets RIG_STATUS
#   rig_stop                        stops whatever is still running

RIG_XVFB_PID=
RIG_GAME_PID=
RIG_WINDOW=
RIG_STATUS=
RIG_XCLOSE=${RIG_XCLOSE:-xclose}

rig_start_xvfb() {
    # Xvfb picks a free display itself and writes its number to fd 3, so
    # rigs running side by side never share a server. A desktop's X server
    # never starts afresh when its last client leaves; -noreset makes Xvfb
    # behave the same, so a game does not wait for the reset that the one
    # before it caused.
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    RIG_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        if [ -s "$numberFile" ]; then
            export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
            if xdotool getdisplaygeometry >/dev/null 2>&1; then
                rm -f "$numberFile"
                return 0
            fi
        fi
        kill -0 "$RIG_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberFile"
    echo "rig: no X server could be started" >&2
    return 1
}

rig_start_game() {
    local dir=$1 bin=$2
    shift 2
    # In a sanitizer build the X libraries, loaded and unloaded by SDL at
    # run time, leave allocations that cannot even be named; leaks in our own
    # code are caught by the headless tests, so the window rig checks
    # addresses and undefined behaviour only.
    local asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
    ( cd "$dir" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="$asan" \
        "$bin" "$@" >game.log 2>&1 ) &
    RIG_GAME_PID=$!
}

rig_wait_window() {
    local limit=${1:-30} i
    for i in $(seq 1 $((limit * 10))); do
        RIG_WINDOW=$(xdotool search --name '^Tessark$' 2>/dev/null | head -n 1)
        if [ -n "$RIG_WINDOW" ] && xdotool getwindowgeometry "$RIG_WINDOW" >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$RIG_GAME_PID" 2>/dev/null || { echo "rig: the game ended before its window appeared" >&2; return 1; }
        sleep 0.1
    done
    echo "rig: no window after $limit s" >&2
    return 1
}

rig_screenshot() {
    import -window root "$1"
}

rig_click() {
    xdotool mousemove --window "$RIG_WINDOW" "$1" "$2" click 1
}

rig_key() {
    xdotool key --window "$RIG_WINDOW" "$1"
}

rig_close_window() {
    "$RIG_XCLOSE" "$RIG_WINDOW"
}

rig_wait_exit() {
    local limit=${1:-30} i
    for i in $(seq 1 $((limit * 10))); do
        if ! kill -0 "$RIG_GAME_PID" 2>/dev/null; then
            wait "$RIG_GAME_PID"
            RIG_STATUS=$?
            RIG_GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    echo "rig: the game did not end within $limit s" >&2
    return 1
}

rig_stop() {
    [ -n "$RIG_GAME_PID" ] && kill "$RIG_GAME_PID" 2>/dev/null && wait "$RIG_GAME_PID" 2>/dev/null
    [ -n "$RIG_XVFB_PID" ] && kill "$RIG_XVFB_PID" 2>/dev/null && wait "$RIG_XVFB_PID" 2>/dev/null
    RIG_GAME_PID=
    RIG_XVFB_PID=
}
