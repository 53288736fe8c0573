#!/bin/bash
# audiogen answers --help and --list, refuses a bad command line with exit
# status 2 and a clear message, reports an unwritable data folder with exit
# status 1, and writes the same bytes on every run, whatever the threads.
#   audiogen_check.sh AUDIOGEN WORK-DIR
set -u
tool=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$tool" --help >"$work/help.txt" || fail "--help exit status $?"
grep -q "usage: audiogen" "$work/help.txt" || fail "--help prints no usage"

[ "$("$tool" --list | wc -l)" -eq 23 ] || fail "--list does not name 23 sounds"
"$tool" --list | grep -qx "Music/ireland-loop01.ogg" || fail "--list misses a piece"

expect_usage() {
    local want=$1
    shift
    "$tool" "$@" >/dev/null 2>"$work/err.txt"
    local status=$?
    [ $status -eq 2 ] || fail "'$*' exit status $status, not 2"
    grep -q -- "$want" "$work/err.txt" || fail "'$*' says: $(cat "$work/err.txt")"
}
expect_usage "no data folder given"
expect_usage "unknown option --loud" --loud "$work/out"
expect_usage "no sound named Nothing.ogg" --only Nothing.ogg "$work/out"
expect_usage "1 to 16" --jobs 0 "$work/out"
expect_usage "--only needs a value" "$work/out" --only
expect_usage "one data folder only" "$work/a" "$work/b"

: >"$work/plain-file"
"$tool" --only MenuTick.ogg "$work/plain-file" >/dev/null 2>"$work/err.txt"
status=$?
[ $status -eq 1 ] || fail "a file as data folder: exit status $status, not 1"
grep -q "plain-file" "$work/err.txt" || fail "a file as data folder says: $(cat "$work/err.txt")"

sounds=(--only MenuTick.ogg --only Coins.ogg --only YouWin.ogg --only the-meeting-place-30secs.ogg)
"$tool" --quiet --jobs 2 "${sounds[@]}" "$work/first" || fail "first run"
"$tool" --quiet --jobs 1 "${sounds[@]}" "$work/second" || fail "second run"
for file in Audio/MenuTick.ogg Audio/Coins.ogg Audio/YouWin.ogg Audio/Music/the-meeting-place-30secs.ogg; do
    [ -s "$work/first/$file" ] || fail "$file not written"
    cmp -s "$work/first/$file" "$work/second/$file" || fail "$file differs between runs"
done
[ -z "$(find "$work/first" -name '*.part')" ] || fail "a partial file was left behind"
echo PASS
