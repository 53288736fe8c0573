#!/bin/bash
# The installed game: `cmake --install` into a scratch prefix, then the
# installed program started headless from a folder of its own, for a
# moment, as a new player. It must find its data beside it, make the
# player's folder with the shipped high scores, and write the settings and
# the profile there when it quits; a second start keeps the player's files;
# a moved installation still finds its data.
#   install_test.sh CMAKE BUILD-DIR WORK-DIR
set -u
cmake=$1
build=$2
work=$3

fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && tail -n 30 "$work/game.log" | sed 's/^/  game: /'
    exit 1
}

rm -rf "$work"
mkdir -p "$work/started-here" "$work/home"
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }

prefix=$work/prefix
data=$prefix/share/games/tessark/Data
for f in games/tessark share/games/tessark/Data/strings.dat share/games/tessark/Data/Data.bag \
         share/games/tessark/Data/scores.dat share/games/tessark/Data/Fonts/times.ttf \
         share/applications/org.tessark.Tessark.desktop share/metainfo/org.tessark.Tessark.metainfo.xml \
         share/man/man6/tessark.6.gz; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/org.tessark.Tessark.png" ] || fail "no ${size}x$size icon"
done
[ -e "$data/Backgrounds" ] && fail "the build folder's wallpapers were installed"

# Starts the installed game from started-here, lets it run, and ends it as
# a desktop session would (SIGTERM reaches SDL as a quit request).
play() {
    local program=$1
    shift
    # As in the window rig: in a sanitizer build the libraries SDL loads at
    # run time leave allocations behind; the unit tests watch our own leaks.
    local asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
    (cd "$work/started-here" && exec env "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS="$asan" \
        "$program" >"$work/game.log" 2>&1) &
    local pid=$! i
    for i in $(seq 1 100); do
        grep -q "controller ready\|SDL_ShowCurser" "$work/game.log" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 1
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the game did not end on SIGTERM"; }
    wait "$pid"
    local status=$?
    [ "$status" = 0 ] || fail "exit status $status"
}

# A first start, with XDG_DATA_HOME unset: ~/.local/share/tessark.
play "$prefix/games/tessark" -u XDG_DATA_HOME HOME="$work/home"
user=$work/home/.local/share/tessark
grep -q "Installed: data in $data" "$work/game.log" || fail "the game did not say it runs installed"
[ -f "$user/tessark.ini" ] || fail "no settings written at quit in $user"
[ -f "$user/PlayerProfile.dat" ] || fail "no profile written at quit in $user"
cmp -s "$user/scores.dat" "$data/scores.dat" || fail "the shipped high scores were not copied"
[ -d "$user/Backgrounds" ] || fail "no wallpaper folder"
[ "$(stat -c %a "$user")" = 700 ] || fail "the player's folder is not private"
[ -z "$(ls -A "$work/started-here")" ] || fail "files written where the game was started: $(ls -A "$work/started-here")"

# A second start keeps the player's files.
echo "the player's scores" >"$user/scores.dat"
printf '[ScreenResX]\t = 800\n' >"$user/tessark.ini"
play "$prefix/games/tessark" -u XDG_DATA_HOME HOME="$work/home"
[ "$(cat "$user/scores.dat")" = "the player's scores" ] || fail "the player's high scores were overwritten"
grep -q "ScreenResX.*= 800" "$user/tessark.ini" || fail "the player's settings were not kept"

# XDG_DATA_HOME, and a moved installation.
mv "$prefix" "$work/moved"
play "$work/moved/games/tessark" XDG_DATA_HOME="$work/xdg" HOME="$work/home"
grep -q "Installed: data in $work/moved/share/games/tessark/Data" "$work/game.log" ||
    fail "the moved installation did not find its data"
[ -f "$work/xdg/tessark/tessark.ini" ] || fail "XDG_DATA_HOME was not followed"
echo "PASS"
