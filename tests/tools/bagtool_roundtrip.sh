#!/bin/bash
# bagtool pack, list and extract give back every file byte for byte.
#   bagtool_roundtrip.sh BAGTOOL WORK-DIR
set -eu
tool=$1
work=$2
rm -rf "$work"
mkdir -p "$work/in/Menu" "$work/in/Tiles/Gold" "$work/out"
printf 'menu buttons\n' >"$work/in/Menu/menubuttons.png"
head -c 70000 /dev/urandom >"$work/in/Tiles/Gold/Tile_Gold_00.png"
: >"$work/in/empty.txt"

"$tool" pack "$work/game.bag" "$work/in"
"$tool" list "$work/game.bag" >"$work/list.txt"
grep -q "^Menu\\\\menubuttons.PNG	13	" "$work/list.txt" || { echo "FAIL: listing"; cat "$work/list.txt"; exit 1; }
grep -q "^Tiles\\\\Gold\\\\Tile_Gold_00.PNG	70000	" "$work/list.txt" || { echo "FAIL: listing"; exit 1; }

"$tool" extract "$work/game.bag" 'menu\MENUBUTTONS.png' "$work/out/a"
"$tool" extract "$work/game.bag" 'Tiles\Gold\Tile_Gold_00.PNG' "$work/out/b"
"$tool" extract "$work/game.bag" 'EMPTY.TXT' "$work/out/c"
cmp "$work/in/Menu/menubuttons.png" "$work/out/a"
cmp "$work/in/Tiles/Gold/Tile_Gold_00.png" "$work/out/b"
cmp "$work/in/empty.txt" "$work/out/c"

# The same folder always packs to the same bytes.
"$tool" pack "$work/again.bag" "$work/in"
cmp "$work/game.bag" "$work/again.bag"

if "$tool" extract "$work/game.bag" 'missing' "$work/out/d" 2>/dev/null; then echo "FAIL: missing entry"; exit 1; fi
if "$tool" bogus 2>/dev/null; then echo "FAIL: usage"; exit 1; fi
long=$(printf 'x%.0s' $(seq 1 300))
mkdir -p "$work/long"
: >"$work/long/${long:0:200}" && mkdir -p "$work/long/${long:0:100}" && : >"$work/long/${long:0:100}/${long:0:200}"
if "$tool" pack "$work/long.bag" "$work/long" 2>"$work/err.txt"; then echo "FAIL: long name packed"; exit 1; fi
grep -q '255' "$work/err.txt" || { echo "FAIL: no clear error"; cat "$work/err.txt"; exit 1; }
[ ! -e "$work/long.bag" ] || { echo "FAIL: a bag was left behind"; exit 1; }
echo PASS
