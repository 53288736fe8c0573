#!/bin/bash
# Plays the built game in a real X window (Xvfb) and prints what a player's
# machine feels, against our goals: start to first frame, peak memory, the
# mean tick period, the cost of a full-window update and of a frame in play;
# start-up and the start screen are taken on the lean display path (the
# default) and, beside it, on SDL's accelerated one (AcceleratedDisplay = 1).
#
# Then CPU, for the whole process and for each thread (the main thread,
# SDL's sound thread and any other by its name), in these cases: the start
# screen at rest (both paths); play at rest with the music on and with it
# off (MusicLooping = 0); play with another X client holding the keyboard;
# the pointer sweeping the board 100 times a second; play after P, the
# pause key. Each figure is the median of three 10-second windows of the
# time on a CPU the scheduler counts for each thread
# (/proc/PID/task/*/schedstat, in nanoseconds).
#
#   bench/window.sh [BUILD-DIR] [START-RUNS]
#
# BUILD-DIR defaults to build/; START-RUNS (default 7) is how many starts the
# first-frame figure is the median of. Needs Xvfb and xdotool
# (scripts/setup.sh installs them); xclock (x11-apps) is the other client
# when there is one, else the game's window is minimised. This is a
# measurement, not a test: it never fails on a figure.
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
OTHER_PID= SWEEP_PID=
trap '[ -n "$SWEEP_PID" ] && kill "$SWEEP_PID" 2>/dev/null; [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null; rig_stop; rm -rf "$work"' EXIT
cp -r "$build/out/Data" "$work/Data"
rig_start_xvfb 1280x1024 || exit 1
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# CPU time as the scheduler counts it, in nanoseconds: the first field of
# /proc/PID/task/TID/schedstat. The clock ticks of /proc/PID/stat come 100
# a second, too coarse for figures of a few hundredths of a per cent.
# Threads are read every fifth of a second, so that one which ends in the
# window (the sound thread when the device closes) is counted up to its
# last reading; one that starts in the window counts from nothing.
cpu_sample() {
    local pid=$1 n=$2 t tid runtime rest name
    for t in /proc/"$pid"/task/*; do
        tid=${t##*/}
        read -r runtime rest <"$t/schedstat" 2>/dev/null || continue
        read -r name <"$t/comm" 2>/dev/null || name=?
        echo "$n $tid $runtime ${name// /_}"
    done
}
# One window of idle_seconds: prints "whole main sound others", each in %
# of one core; sound is "-" when there is no sound thread, others is
# "name=%,name=%" by thread name ("-" when there are none).
cpu_window() {
    local pid=$1 t0 t1 n=0 now end
    t0=$(date +%s%N)
    end=$((t0 + idle_seconds * 1000000000))
    {
        cpu_sample "$pid" 0
        now=$t0
        while [ "$now" -lt "$end" ]; do
            sleep 0.2
            cpu_sample "$pid" $((++n))
            now=$(date +%s%N)
        done
    } >"$work/cpu.samples"
    t1=$(date +%s%N)
    awk -v pid="$pid" -v ns=$((t1 - t0)) '
        function pc(d) { return sprintf("%.3f", 100 * d / ns) }
        {
            if (!($2 in last)) { base[$2] = $1 == 0 ? $3 : 0; name[$2] = $4; tids[++m] = $2 }
            last[$2] = $3
        }
        END {
            for (i = 1; i <= m; ++i) {
                tid = tids[i]; d = last[tid] - base[tid]; whole += d
                if (tid == pid) main += d
                else if (name[tid] ~ /^SDLAudio/) { sound += d; hasSound = 1 }
                else if (!(name[tid] in other)) { other[name[tid]] = d; names[++n] = name[tid] }
                else other[name[tid]] += d
            }
            list = ""
            for (i = 1; i <= n; ++i) list = list (i > 1 ? "," : "") names[i] "=" pc(other[names[i]])
            print pc(whole), pc(main), hasSound ? pc(sound) : "-", n ? list : "-"
        }' "$work/cpu.samples"
}
# Three windows; each column's median is its figure, since a virtual
# machine's own noise can double a single reading. Adds a row to the CPU
# table under the name $2.
CPU_NAMES=() CPU_ROWS=()
cpu_scenario() {
    local pid=$1 name=$2 window
    for window in 1 2 3; do
        cpu_window "$pid"
    done >"$work/cpu.windows"
    CPU_NAMES+=("$name")
    CPU_ROWS+=("$(awk '
        function median(a, k,   i, j, t) {
            for (i = 1; i <= 3; ++i) s[i] = a[i, k]
            for (i = 1; i <= 3; ++i) for (j = i + 1; j <= 3; ++j) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
            return s[2]
        }
        {
            for (k = 1; k <= 3; ++k) v[NR, k] = $k == "-" ? 0 : $k + 0
            if ($3 == "-") noSound = 1
            if ($4 != "-") {
                m = split($4, parts, ",")
                for (i = 1; i <= m; ++i) {
                    split(parts[i], kv, "=")
                    if (!(kv[1] in seen)) { seen[kv[1]] = 1; names[++n] = kv[1] }
                    o[NR, kv[1]] = kv[2]
                }
            }
        }
        END {
            # A thread seen in one window only counts as 0 in the others.
            for (i = 1; i <= n; ++i) {
                for (w = 1; w <= 3; ++w) v[w, "x"] = o[w, names[i]] + 0
                others[i] = median(v, "x"); total += others[i]
            }
            list = ""
            for (i = 1; i <= n; ++i) list = list (i > 1 ? ", " : "") names[i] " " sprintf("%.3f", others[i])
            printf "%.3f|%.3f|%s|%s", median(v, 1), median(v, 2), noSound ? "-" : sprintf("%.3f", median(v, 3)), \
                n ? sprintf("%.3f (%s)", total, list) : "0.000 (none)"
        }' "$work/cpu.windows")")
}
log_figure() { sed -n "s/^TIMING $1 \([0-9.]*\).*/\1/p" "$work/game.log" | tail -n 1; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }

# Starts the game with AcceleratedDisplay = $1 and MusicLooping = $2
# (default 1, the game's own default) and waits for its first frame.
start_game() {
    printf '[AcceleratedDisplay] = %s\n[MusicLooping] = %s\n' "$1" "${2:-1}" >"$work/tessark.ini"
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

# Gives the game's window the keyboard, as a player's click would, and
# parks the pointer in its corner, off every button.
focus_game() {
    rig_wait_window 10 || return 1
    timeout 5 xdotool windowfocus --sync "$RIG_WINDOW" >/dev/null 2>&1
    xdotool mousemove --window "$RIG_WINDOW" 1020 4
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
    local pid=$RIG_GAME_PID
    focus_game || return 1
    sleep 2
    if [ "$accel" = 0 ]; then
        cpu_scenario "$pid" "start screen at rest"
    else
        cpu_scenario "$pid" "start screen at rest, accelerated"
    fi
    PEAK[$accel]=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    THREADS[$accel]=$(ls "/proc/$pid/task" | wc -l)
    # The Start button swings under the pointer: frames back to back, for
    # the cadence (frames at rest are few and far between by design).
    xdotool mousemove --window "$RIG_WINDOW" 254 507
    sleep 3
    stop_game
    PERIOD[$accel]=$(log_figure 'mean tick period')
    UPDATE[$accel]=$("$update" "$accel" 200 2>/dev/null | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p')
}

# The lean path on the play screen, with MusicLooping = $1: a journey saved
# at its second level is continued (Start, then Continue Journey) on a
# fresh deal, the window has the keyboard and the pointer is parked.
enter_play() {
    printf '\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
        >"$work/PlayerProfile.dat"
    rm -f "$work/SavedBoard.dat"
    start_game 0 "$1" || return 1
    rig_wait_window 10 || return 1
    rig_click 254 507 && sleep 0.5 && rig_click 322 352 || return 1
    focus_game || return 1
    sleep 2
}
leave_play() {
    stop_game
    rm -f "$work/PlayerProfile.dat" "$work/SavedBoard.dat"
}

# Play at rest with the music on; then some play: hints, a reshuffle, an
# undo, the menu opened and closed; the peak of resident memory over the
# whole game so far and the mean cost of a frame.
measure_play() {
    enter_play 1 || return 1
    local pid=$RIG_GAME_PID key
    cpu_scenario "$pid" "play at rest, music on"
    for key in h r h u Escape Escape h r; do
        rig_key "$key"
        sleep 0.4
    done
    PLAY_PEAK=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    leave_play
    local tick render
    tick=$(sed -n 's/^TIME TICK .*average time = \([0-9.]*\).*/\1/p' "$work/game.log")
    render=$(sed -n 's/^TIME RENDER .*average time = \([0-9.]*\).*/\1/p' "$work/game.log")
    PLAY_FRAME=$(awk -v a="$tick" -v b="$render" 'BEGIN { printf "%.3f", a + b }')

    enter_play 0 || return 1
    cpu_scenario "$RIG_GAME_PID" "play at rest, music off"
    leave_play
}

# Another X client takes the keyboard: a small xclock beside the game when
# there is one (Debian's x11-apps), else the game's window is minimised.
unfocus_game() {
    if command -v xclock >/dev/null; then
        xclock -geometry 120x120+1140+20 >/dev/null 2>&1 &
        OTHER_PID=$!
        local i other=
        for i in $(seq 1 50); do
            other=$(xdotool search --pid "$OTHER_PID" 2>/dev/null | tail -n 1)
            [ -n "$other" ] && break
            sleep 0.1
        done
        if [ -n "$other" ] && timeout 5 xdotool windowfocus --sync "$other" >/dev/null 2>&1; then
            UNFOCUSED="the keyboard on an xclock window"
            return 0
        fi
        kill "$OTHER_PID" 2>/dev/null && wait "$OTHER_PID" 2>/dev/null
        OTHER_PID=
    fi
    xdotool windowminimize "$RIG_WINDOW"
    UNFOCUSED="minimised (xdotool windowminimize)"
}
refocus_game() {
    if [ -n "$OTHER_PID" ]; then
        kill "$OTHER_PID" 2>/dev/null && wait "$OTHER_PID" 2>/dev/null
        OTHER_PID=
    else
        xdotool windowmap "$RIG_WINDOW" 2>/dev/null
    fi
    focus_game
}

# The pointer sweeps the board back and forth, 100 moves a second: each
# second four passes of 25 moves, a row lower each pass, for as long as the
# measurement runs, from one xdotool a second. Each move is followed by a
# sleep, first 10 ms, then set after each second so that the next takes one
# second (xdotool's own time per move depends on the machine and its
# load). sweep_stop leaves SWEEP_RATE, the moves a second it managed.
sweep_moves() {
    local x y pass step
    for pass in 0 1 2 3; do
        y=$((200 + pass * 120))
        for step in $(seq 0 24); do
            if [ $((pass % 2)) = 0 ]; then x=$((130 + step * 30)); else x=$((850 - step * 30)); fi
            echo "mousemove --window $RIG_WINDOW $x $y sleep $1"
        done
    done
}
sweep_start() {
    : >"$work/sweeps"
    rm -f "$work/sweep.stop"
    SWEEP_T0=$(date +%s%N)
    (
        pause=0.0100
        while [ ! -e "$work/sweep.stop" ]; do
            t0=$(date +%s%N)
            xdotool $(sweep_moves "$pause") >/dev/null 2>&1 || break
            t1=$(date +%s%N)
            echo "$pause" >>"$work/sweeps"
            pause=$(awk -v p="$pause" -v ns=$((t1 - t0)) \
                'BEGIN { p += (1 - ns / 1e9) / 100; printf "%.4f", (p > 0 ? p : 0) }')
        done
    ) &
    SWEEP_PID=$!
}
sweep_stop() {
    local t1 n
    t1=$(date +%s%N); n=$(wc -l <"$work/sweeps")
    # The second under way runs to its end, uncounted.
    touch "$work/sweep.stop"
    wait "$SWEEP_PID" 2>/dev/null
    SWEEP_PID=
    SWEEP_RATE=$(awk -v n="$n" -v ns=$((t1 - SWEEP_T0)) 'BEGIN { printf "%d", 100 * n / (ns / 1e9) }')
    xdotool mousemove --window "$RIG_WINDOW" 1020 4
}

# In play with the music on: unfocused, the pointer sweeping, paused.
measure_play_more() {
    enter_play 1 || return 1
    local pid=$RIG_GAME_PID
    unfocus_game
    sleep 2
    cpu_scenario "$pid" "play, window unfocused *"
    refocus_game || return 1
    # Away, the game paused itself (PauseWhenAway); a key that does nothing
    # else plays on.
    rig_key Shift_L
    sleep 2
    sweep_start
    sleep 4
    cpu_scenario "$pid" "pointer sweeping the board **"
    sweep_stop
    sleep 2
    rig_key p
    sleep 2
    cpu_scenario "$pid" "paused (P) ***"
    rig_key p
    leave_play
}

# A full redraw of a dealt board with the window's update, in the window.
measure_redraw() {
    REDRAW=$(cd "$work" && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy TESSARK_BENCH_WINDOW=1 \
        TESSARK_BENCH_DATA="$work/Data" "$bench" --benchmark_filter=FullRedraw 2>/dev/null |
        awk '$1 ~ /_median$/ { printf "%.2f", $2 }')
}

declare -A FIRST VIDEO READY PEAK THREADS PERIOD UPDATE
measure 0 || exit 1
measure 1 || exit 1
measure_play || exit 1
measure_play_more || exit 1
measure_redraw

row() { printf '%-34s %14s %14s   %s\n' "$@"; }
echo "Tessark in a real window: Xvfb 1280x1024, $(nproc) cores, $(date +%Y-%m-%d), build $(git -C "$root" rev-parse --short HEAD 2>/dev/null)"
row "" "lean (default)" "accelerated" "goal"
row "start to first frame (median of $runs)" "${FIRST[0]} ms" "${FIRST[1]} ms" "<= 150 ms"
row "  of which: video mode set at" "${VIDEO[0]} ms" "${VIDEO[1]} ms" ""
row "            controller ready at" "${READY[0]} ms" "${READY[1]} ms" ""
row "peak memory at the start screen" "${PEAK[0]} MB" "${PEAK[1]} MB" "<= 35 MB"
row "threads at the start screen" "${THREADS[0]}" "${THREADS[1]}" ""
row "mean tick period, animating" "${PERIOD[0]} ms" "${PERIOD[1]} ms" "41 +/- 1 ms"
row "full-window update (median of 200)" "${UPDATE[0]} ms" "${UPDATE[1]} ms" "<= 2 ms"
row "tick + render a frame, in play" "$PLAY_FRAME ms" "" "<= 1 ms"
row "peak memory during play" "$PLAY_PEAK MB" "" "<= 50 MB"
row "full redraw of a dealt board" "${REDRAW:--} ms" "" "<= 8 ms"
echo
echo "CPU, % of one core (goals for the whole process: paused or unfocused <= 0.02 %, play at rest with the music off <= 0.10 %, pointer sweep <= 1.4 %)"
cpu_row() { printf '%-34s %7s %7s %7s   %s\n' "$@"; }
cpu_row "scenario" "whole" "main" "sound" "other threads"
for i in "${!CPU_NAMES[@]}"; do
    IFS='|' read -r whole main sound others <<<"${CPU_ROWS[$i]}"
    cpu_row "${CPU_NAMES[$i]}" "$whole" "$main" "$sound" "$others"
done
echo "Each figure is the median of three ${idle_seconds}-second windows of the time on a CPU the scheduler"
echo "counts for each thread (/proc/PID/task/*/schedstat, read every 0.2 s); the whole process counts"
echo "every thread, those that ended in the window up to their last reading; each column is its own median, so they need not add"
echo "up. Sound runs on SDL's dummy driver; - is no sound thread (the device shut, nothing to play). Play is the"
echo "lean path in a journey continued at its second level."
echo "*   unfocused: $UNFOCUSED; the game pauses itself there (PauseWhenAway = 1)."
echo "**  ${SWEEP_RATE:-?} pointer moves a second across the board, back and forth."
echo "*** P pressed in play: the board behind the veil, the clock and the music held."
