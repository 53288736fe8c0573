#!/bin/bash
# Fails when the source tree breaks the game's layering. The layers, lowest
# first, each a folder of src/ and a library of its own:
#   rules  files  platform  ui  screens  app
# A file may include headers of its own layer and of the layers below it,
# never above. Only src/platform/ includes SDL or X11 headers. The rules
# library links nothing but the C++ standard library. Every source file
# sits in one of the layer folders.
# Usage: scripts/check-layers.sh [SOURCE-ROOT]   (default: the repository)
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
src=$root/src
[ -d "$src" ] || { echo "check-layers: no source folder at $src" >&2; exit 2; }
failures=0
layers=(rules files platform ui screens app)
declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

fail() {
    echo "check-layers: $1"
    failures=$((failures + 1))
}

# Project includes ("...") of one file, one a line.
project_includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

while read -r f; do
    rel=${f#$src/}
    layer=${rel%%/*}
    if [ "$layer" = "$rel" ] || [ -z "${rank[$layer]:-}" ]; then
        case "$rel" in CMakeLists.txt | */CMakeLists.txt) continue ;; esac
        fail "src/$rel sits in no layer folder (${layers[*]})"
        continue
    fi
    [ "${rel##*/}" = CMakeLists.txt ] && continue
    while read -r inc; do
        [ -z "$inc" ] && continue
        to=${inc%%/*}
        if [ "$to" = "$inc" ] || [ -z "${rank[$to]:-}" ]; then
            fail "src/$rel includes \"$inc\": name a header by its layer folder (${layers[*]})"
        elif [ "${rank[$to]}" -gt "${rank[$layer]}" ]; then
            fail "src/$rel includes \"$inc\": $layer may not include $to, a layer above it"
        fi
    done < <(project_includes "$f")
    if [ "$layer" != platform ] &&
        grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|X11/)' "$f" >/dev/null; then
        fail "src/$rel includes an SDL or X11 header: only src/platform/ may"
    fi
done < <(find "$src" -type f | sort)

# The rules stand on the C++ standard library alone.
rules_cmake=$src/rules/CMakeLists.txt
if [ -f "$rules_cmake" ] && grep -qE 'target_link_libraries[[:space:]]*\([[:space:]]*tessark_rules' "$rules_cmake"; then
    fail "src/rules/CMakeLists.txt links tessark_rules to a library: the rules link the standard library only"
fi

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures fault(s) in the layering"
    exit 1
fi
echo "check-layers: every include goes the right way"
