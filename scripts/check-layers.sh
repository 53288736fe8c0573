#!/bin/bash
# Fails when an include goes the wrong way between the game's layers:
#   - nothing under src/Util/ includes a project header outside src/Util/;
#   - the board's rules (Mahjongg/BrickGrid, and every project header they
#     include, directly or through another) include no SDL header;
#   - the player includes nothing from src/Glue/;
#   - outside src/Glue/, only Application, FrameLoop and main include the
#     controller (Glue/Game.h).
# Usage: scripts/check-layers.sh [SOURCE-ROOT]   (default: the repository)
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
src=$root/src
[ -d "$src" ] || { echo "check-layers: no source folder at $src" >&2; exit 2; }
failures=0

fail() {
    echo "check-layers: $1"
    failures=$((failures + 1))
}

# Project includes ("...") of one file, one a line.
project_includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

# Util stands on nothing of ours.
for f in "$src"/Util/*; do
    while read -r inc; do
        [ -z "$inc" ] && continue
        case "$inc" in
        Util/*) ;;
        *) fail "${f#$root/} includes \"$inc\": src/Util/ may include only src/Util/" ;;
        esac
    done < <(project_includes "$f")
done

# The rules, and everything of ours they include, stay clear of SDL.
declare -A seen=()
queue=(Mahjongg/BrickGrid.h Mahjongg/BrickGrid.cpp)
while [ ${#queue[@]} -gt 0 ]; do
    rel=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$rel]:-}" ] && continue
    seen[$rel]=1
    file=$src/$rel
    [ -f "$file" ] || continue
    if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$file" >/dev/null; then
        fail "src/$rel includes an SDL header, and the board's rules reach it"
    fi
    while read -r inc; do
        [ -n "$inc" ] && queue+=("$inc")
    done < <(project_includes "$file")
done

# The player does not call the controller.
for f in "$src"/Player.h "$src"/Player.cpp; do
    [ -f "$f" ] || continue
    while read -r inc; do
        case "$inc" in Glue/*) fail "${f#$root/} includes \"$inc\": the player knows nothing of src/Glue/" ;; esac
    done < <(project_includes "$f")
done

# Only the shell reaches the controller itself.
while read -r f; do
    case "${f#$src/}" in
    Glue/* | main.cpp | Application.h | Application.cpp | FrameLoop.h | FrameLoop.cpp) continue ;;
    esac
    if project_includes "$f" | grep -qx 'Glue/Game.h'; then
        fail "${f#$root/} includes \"Glue/Game.h\": widgets and rules talk through CommandTarget, PlayerEvents or callbacks"
    fi
done < <(find "$src" -name '*.h' -o -name '*.cpp')

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures wrong-way include(s)"
    exit 1
fi
echo "check-layers: every include goes the right way"
