#!/bin/bash
# What the panel's clock costs on the SDL 1.2 layer's display paths: builds
# bench/present_probe.c by hand, runs it in a real X window (Xvfb) with each
# display setting, and prints the CPU of the probe's whole process (every
# thread) and of the X server, in % of one core, each the mean of the
# probe's measuring windows. The probe's loop is shaped like the game's in
# play (a frame every 41 ms); it updates a 120 x 30 rectangle once a second
# and 24 times a second, and, as a floor, runs the frames and updates
# nothing. "per update" is the CPU one update adds to the process: from the
# 24-a-second case less the floor, and from the once-a-second case less the
# floor (noisier: a few hundredths of a percent stand out less from the
# floor's own spread). The last row is a yardstick, not a setting: the
# rectangle alone put to the X server through SDL 2's window surface, under
# the layer, which is what a partial present would cost.
#
#   bench/present.sh [SECONDS] [WINDOWS]     the figures (defaults 10 and 3)
#   bench/present.sh --trace                 what each setting calls per update
#
# --trace runs the probe under gdb for a few seconds per setting and prints
# the SDL 2 and X calls of one update of the rectangle: which part of the
# texture is written, and how much of the window goes to the X server
# (XShmPutImage's size, after a GL buffer swap where there is one).
# Needs cc, SDL 1.2's and X11's development files, Xvfb and xdotool
# (scripts/setup.sh installs them) and, for --trace, gdb. This is a
# measurement, not a test: it never fails on a figure.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
trace=0
if [ "${1:-}" = "--trace" ]; then
    trace=1
    shift
fi
seconds=${1:-10}
windows=${2:-3}

work=$(mktemp -d)
. "$root/tests/rig/rig.sh"
trap 'rig_stop; rm -rf "$work"' EXIT
probe=$work/present_probe
# shellcheck disable=SC2046
cc -O2 -Wall -o "$probe" "$root/bench/present_probe.c" $(pkg-config --cflags --libs sdl x11) ||
    { echo "present.sh: the probe did not build" >&2; exit 1; }
rig_start_xvfb 1280x1024 || exit 1
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD

# The settings: a name, then the environment the probe runs with.
settings=(
    "lean (the game's default)|SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
    "accelerated (no hints)|"
    "software renderer, GL framebuffer|SDL_RENDER_DRIVER=software"
    "OpenGL ES 2 renderer|SDL_RENDER_DRIVER=opengles2"
    "lean, vsync asked of the layer|SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL12COMPAT_SYNC_TO_VBLANK=1"
)

if [ $trace = 1 ]; then
    command -v gdb >/dev/null || { echo "present.sh: --trace needs gdb" >&2; exit 1; }
    # Arguments by the x86-64 calling convention: the first six in
    # registers, the rest on the stack above the return address.
    cat >"$work/trace.gdb" <<'EOF'
set pagination off
set breakpoint pending on
break SDL_LockTexture
commands
silent
printf "  SDL_LockTexture of %dx%d at %d,%d (what the update writes into the texture)\n", ((int*)$rsi)[2], ((int*)$rsi)[3], ((int*)$rsi)[0], ((int*)$rsi)[1]
continue
end
break SDL_RenderClear
commands
silent
printf "  SDL_RenderClear\n"
continue
end
break SDL_RenderCopy
commands
silent
printf "  SDL_RenderCopy, source %s\n", $rdx == 0 ? "the whole texture" : "part of the texture"
continue
end
break SDL_RenderPresent
commands
silent
printf "  SDL_RenderPresent\n"
continue
end
break SDL_UpdateWindowSurfaceRects
commands
silent
printf "  SDL_UpdateWindowSurfaceRects, %d rectangles\n", $rdx
continue
end
break glXSwapBuffers
commands
silent
printf "  glXSwapBuffers\n"
continue
end
break XShmPutImage
commands
silent
printf "  XShmPutImage of %ux%u at %d,%d\n", *(unsigned*)($rsp+24), *(unsigned*)($rsp+32), *(int*)($rsp+8), *(int*)($rsp+16)
continue
end
break XPutImage
commands
silent
printf "  XPutImage of %ux%u\n", *(unsigned*)($rsp+24), *(unsigned*)($rsp+32)
continue
end
run >/dev/null
EOF
    for entry in "${settings[@]}"; do
        name=${entry%%|*}
        vars=${entry#*|}
        echo "$name: ${vars:-(no variables)}"
        # shellcheck disable=SC2086
        env $vars timeout 120 gdb -q -batch -x "$work/trace.gdb" \
            --args "$probe" --seconds 3 --windows 1 --warmup 1 --rate 1 >"$work/trace.txt" 2>&1
        # One update's calls: from the second SDL_LockTexture of the run
        # (the first may be the opening frame) to the one after it.
        awk '/^  SDL_LockTexture/ { n++ } n == 2 && /^  / { print }' "$work/trace.txt"
    done
    exit 0
fi

hz=$(getconf CLK_TCK)
# utime + stime of a process in clock ticks: the 14th and 15th fields, the
# 12th and 13th after the name (which may hold spaces and ends with ')').
ticks() {
    local line
    local -a fields
    read -r line <"/proc/$1/stat" 2>/dev/null || { echo 0; return; }
    read -r -a fields <<<"${line##*) }"
    echo $((fields[11] + fields[12]))
}

# Runs the probe with the environment $1 and the arguments after it; prints
# the process's mean share and the X server's share over the same time.
measure() {
    local vars=$1
    shift
    local warmup=2
    # shellcheck disable=SC2086
    env $vars "$probe" --seconds "$seconds" --windows "$windows" --warmup "$warmup" "$@" >"$work/probe.txt" 2>&1 &
    local pid=$!
    sleep "$warmup"
    local x0 t0 x1 t1
    x0=$(ticks "$RIG_XVFB_PID")
    t0=$(date +%s.%N)
    wait "$pid"
    x1=$(ticks "$RIG_XVFB_PID")
    t1=$(date +%s.%N)
    local mean
    mean=$(sed -n 's/^mean: \([0-9.]*\) %.*/\1/p' "$work/probe.txt")
    if [ -z "$mean" ]; then
        echo "      -       -"
        sed 's/^/    probe: /' "$work/probe.txt" >&2
        return
    fi
    awk -v m="$mean" -v x=$((x1 - x0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%7.3f %7.2f", m, 100 * x / hz / (t1 - t0) }'
}

echo "The clock's rectangle on the SDL 1.2 layer: Xvfb 1280x1024x24, $(nproc) cores, $(date +%F)"
echo "a window 1024x768 (the game's flags), a frame every 41 ms, ${windows} windows of ${seconds} s"
echo "% of one core: the probe's whole process (getrusage), and the X server (/proc ticks)"
printf "%-36s %-18s %-18s %-18s %s\n" "" "no update (floor)" "120x30, 1 a second" "120x30, 24 a second" "per update (process)"
printf "%-36s %-18s %-18s %-18s %s\n" "setting" "process X server" "process X server" "process X server" "from 24/s  from 1/s"
run_row() {
    local name=$1 vars=$2
    shift 2
    local floor one many
    floor=$(measure "$vars" --rate 0 "$@")
    one=$(measure "$vars" --rate 1 "$@")
    many=$(measure "$vars" --rate 24 "$@")
    # A share of x % a second, spread over n updates a second, is x * 10 / n ms each.
    local per
    per=$(echo "$floor $one $many" | awk '{
        if ($1 == "-" || $3 == "-" || $5 == "-") { print "-"; exit }
        printf "%5.2f ms   %5.2f ms", ($5 - $1) * 10 / 24, ($3 - $1) * 10 }')
    printf "%-36s %-18s %-18s %-18s %s\n" "$name" "$floor" "$one" "$many" "$per"
}
for entry in "${settings[@]}"; do
    run_row "${entry%%|*}" "${entry#*|}"
done
lean="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
run_row "lean, 24 bits a pixel" "$lean" --bpp 24
run_row "lean, whole window each update" "$lean" --whole
run_row "yardstick: SDL 2 window surface rect" "$lean" --window-surface
