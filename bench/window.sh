#!/bin/bash
# Plays the built game in a real X window (Xvfb) and prints what a player's
# machine feels, against our goals: start to first frame, peak memory at the
# start screen, idle CPU over 10 s, the mean tick period over those 10 s and
# the cost of a full-window update. Each figure is taken on the lean display
# path (the default) and, beside it, on SDL's accelerated one
# (AcceleratedDisplay = 1).
#
#   bench/window.sh [BUILD-DIR] [START-RUNS]
#
# BUILD-DIR defaults to build/; START-RUNS (default 7) is how many starts the
# first-frame figure is the median of. Needs Xvfb and xdotool
# (scripts/setup.sh installs them). This is a measurement, not a test: it
# never fails on a figure.
set -u
# A desktop session has a message bus; without one, SDL's input-method
# support spends its start-up forking a bus launcher that fails.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-7}
idle_seconds=10

game=$build/out/tessark
update=$build/bench/tessark_window_update
bench=$build/bench/tessark_bench
RIG_XCLOSE=$build/tests/xclose
for f in "$game" "$update" "$bench" "$RIG_XCLOSE"; do
    [ -x "$f" ] || { echo "window.sh: $f is missing; build first (scripts/build.sh)" >&2; exit 1; }
done

. "$root/tests/rig/rig.sh"
work=$(mktemp -d)
trap 'rig_stop; rm -rf "$work"' EXIT
cp -r "$build/out/Data" "$work/Data"
rig_start_xvfb 1280x1024 || exit 1
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# Nanoseconds a thread (or all of a process's threads) spent on a CPU, as
# the scheduler counts them.
thread_ns() { local on rest; read -r on rest <"/proc/$1/task/$2/schedstat"; echo "$on"; }
process_ns() {
    local sum=0 t on rest
    for t in /proc/"$1"/task/*/schedstat; do
        read -r on rest <"$t" && sum=$((sum + on))
    done
    echo "$sum"
}
log_figure() { sed -n "s/^TIMING $1 \([0-9.]*\).*/\1/p" "$work/game.log" | tail -n 1; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }

# Starts the game with AcceleratedDisplay = $1 and waits for its first frame.
start_game() {
    printf '[AcceleratedDisplay] = %s\n' "$1" >"$work/tessark.ini"
    rm -f "$work/game.log"
    TESSARK_TIMING=$(date +%s%6N) rig_start_game "$work" "$game" || return 1
    local i
    for i in $(seq 1 300); do
        grep -q '^TIMING first frame ' "$work/game.log" 2>/dev/null && return 0
        kill -0 "$RIG_GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "window.sh: the game showed no first frame" >&2
    sed 's/^/  game: /' "$work/game.log" >&2
    return 1
}

stop_game() {
    rig_wait_window 10 >/dev/null && rig_close_window
    rig_wait_exit 30 || rig_stop
}

measure() {
    local accel=$1 i
    local first=() video=() ready=()
    for i in $(seq 1 "$runs"); do
        start_game "$accel" || return 1
        first+=("$(log_figure 'first frame')")
        video+=("$(log_figure 'video mode set')")
        ready+=("$(log_figure 'controller ready')")
        stop_game
    done
    FIRST[$accel]=$(printf '%s\n' "${first[@]}" | median)
    VIDEO[$accel]=$(printf '%s\n' "${video[@]}" | median)
    READY[$accel]=$(printf '%s\n' "${ready[@]}" | median)

    start_game "$accel" || return 1
    local pid=$RIG_GAME_PID window whole=() main=()
    sleep 2
    # Three windows of idle_seconds each; the median is the figure, since a
    # virtual machine's own noise can double a single reading.
    for window in 1 2 3; do
        local p0 m0 p1 m1 t0 t1
        t0=$(date +%s%N); p0=$(process_ns "$pid"); m0=$(thread_ns "$pid" "$pid")
        sleep "$idle_seconds"
        t1=$(date +%s%N); p1=$(process_ns "$pid"); m1=$(thread_ns "$pid" "$pid")
        whole+=("$(awk -v c=$((p1 - p0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')")
        main+=("$(awk -v c=$((m1 - m0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')")
    done
    IDLE[$accel]=$(printf '%s\n' "${whole[@]}" | median)
    IDLE_MAIN[$accel]=$(printf '%s\n' "${main[@]}" | median)
    PEAK[$accel]=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    THREADS[$accel]=$(ls "/proc/$pid/task" | wc -l)
    stop_game
    PERIOD[$accel]=$(log_figure 'mean tick period')
    UPDATE[$accel]=$("$update" "$accel" 200 2>/dev/null | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p')
}

# The lean path on the play screen: a journey saved at its second level is
# continued (Start, then Continue Journey), and left alone.
idle_window() {
    local pid=$1 t0 t1 m0 m1
    t0=$(date +%s%N); m0=$(thread_ns "$pid" "$pid")
    sleep "$idle_seconds"
    t1=$(date +%s%N); m1=$(thread_ns "$pid" "$pid")
    awk -v c=$((m1 - m0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }'
}
measure_play() {
    printf '\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
        >"$work/PlayerProfile.dat"
    start_game 0 || return 1
    local pid=$RIG_GAME_PID main=() window
    rig_wait_window 10 || return 1
    rig_click 254 507 && sleep 0.5 && rig_click 322 352 || return 1
    xdotool mousemove --window "$RIG_WINDOW" 1020 4
    sleep 2
    for window in 1 2 3; do
        main+=("$(idle_window "$pid")")
    done
    PLAY_IDLE=$(printf '%s\n' "${main[@]}" | median)
    # Then some play: hints, a reshuffle, an undo, the menu opened and
    # closed; the peak of resident memory over the whole game so far.
    local key
    for key in h r h u Escape Escape h r; do
        rig_key "$key"
        sleep 0.4
    done
    PLAY_PEAK=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    stop_game
    rm -f "$work/PlayerProfile.dat"
    local tick render
    tick=$(sed -n 's/^TIME TICK .*average time = \([0-9.]*\).*/\1/p' "$work/game.log")
    render=$(sed -n 's/^TIME RENDER .*average time = \([0-9.]*\).*/\1/p' "$work/game.log")
    PLAY_FRAME=$(awk -v a="$tick" -v b="$render" 'BEGIN { printf "%.3f", a + b }')
}

# A full redraw of a dealt board with the window's update, in the window.
measure_redraw() {
    REDRAW=$(cd "$work" && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy TESSARK_BENCH_WINDOW=1 \
        TESSARK_BENCH_DATA="$work/Data" "$bench" --benchmark_filter=FullRedraw 2>/dev/null |
        awk '$1 ~ /_median$/ { printf "%.2f", $2 }')
}

declare -A FIRST VIDEO READY IDLE IDLE_MAIN PEAK THREADS PERIOD UPDATE
measure 0 || exit 1
measure 1 || exit 1
measure_play || exit 1
measure_redraw

row() { printf '%-34s %14s %14s   %s\n' "$@"; }
echo "Tessark in a real window: Xvfb 1280x1024, $(nproc) cores, $(date +%Y-%m-%d), build $(git -C "$root" rev-parse --short HEAD 2>/dev/null)"
row "" "lean (default)" "accelerated" "goal"
row "start to first frame (median of $runs)" "${FIRST[0]} ms" "${FIRST[1]} ms" "<= 150 ms"
row "  of which: video mode set at" "${VIDEO[0]} ms" "${VIDEO[1]} ms" ""
row "            controller ready at" "${READY[0]} ms" "${READY[1]} ms" ""
row "peak memory at the start screen" "${PEAK[0]} MB" "${PEAK[1]} MB" "<= 35 MB"
row "idle CPU, the game (main thread)" "${IDLE_MAIN[0]} %" "${IDLE_MAIN[1]} %" "<= 0.3 %"
row "idle CPU, whole process" "${IDLE[0]} %" "${IDLE[1]} %" ""
row "threads" "${THREADS[0]}" "${THREADS[1]}" ""
row "mean tick period" "${PERIOD[0]} ms" "${PERIOD[1]} ms" "41 +/- 1 ms"
row "full-window update (median of 200)" "${UPDATE[0]} ms" "${UPDATE[1]} ms" "<= 2 ms"
row "idle CPU on the play screen (main)" "$PLAY_IDLE %" "" "<= 0.3 %"
row "tick + render a frame, in play" "$PLAY_FRAME ms" "" "<= 1 ms"
row "peak memory during play" "$PLAY_PEAK MB" "" "<= 50 MB"
row "full redraw of a dealt board" "${REDRAW:--} ms" "" "<= 8 ms"
echo "Idle figures are the median of three ${idle_seconds}-second windows on the start screen (on the"
echo "play screen for the last rows: a journey continued at its second level). The whole"
echo "process adds SDL's threads, above all the sound mixer, which runs on SDL's dummy sound"
echo "driver here and mixes silence 21 times a second even when nothing plays."
