#!/bin/bash
# The layer check passes on the source tree as it is, and fails on copies
# of it with one wrong-way include planted in each.
#   check_layers_test.sh SCRIPT SOURCE-ROOT WORK-DIR
set -u
script=$1
root=$2
work=$3

"$script" "$root" >/dev/null || { echo "FAIL: the tree as it is does not pass"; "$script" "$root"; exit 1; }

plant() {
    local what=$1 file=$2 line=$3
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$root/src" "$work/src"
    sed -i "1a $line" "$work/src/$file"
    local out
    if out=$("$script" "$work"); then
        echo "FAIL: $what was not caught"
        exit 1
    fi
    echo "$out" | grep -q "src/$file" || { echo "FAIL: $what: the report does not name src/$file:"; echo "$out"; exit 1; }
}

plant "a low layer that includes the player" files/Format.cpp '#include "app/Player.h"'
plant "the rules reaching for a file helper" rules/BrickGrid.cpp '#include "files/Diagnostics.h"'
plant "SDL in the rules" rules/BrickGrid.cpp '#include <SDL.h>'
plant "SDL in a widget" ui/Button.h '#include <SDL_video.h>'
plant "X11 in the controller" app/Game.cpp '#include <X11/Xlib.h>'
plant "a widget including the controller" screens/Board.cpp '#include "app/Game.h"'
plant "a header named without its layer" ui/Button.cpp '#include "Widget.h"'
plant "a linked rules library" rules/CMakeLists.txt 'target_link_libraries(tessark_rules PUBLIC m)'
rm -rf "$work"
echo "check-layers catches every planted include"
