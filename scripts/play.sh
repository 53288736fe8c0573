#!/bin/bash
# Sets everything up, builds, and plays Tessark from its build output folder.
# Arguments are passed to the game (for example -fullscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/out"
exec ./tessark "$@"
