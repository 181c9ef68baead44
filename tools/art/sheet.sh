#!/usr/bin/env bash
# Contact sheet of the sprites whose path matches PATTERN (a grep pattern), as SDL2_image rasterises them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"; pattern="${2:-.}"
mkdir -p "$here/out"
[ "$here/out/sheet" -nt "$here/sheet.c" ] || cc "$here/sheet.c" -o "$here/out/sheet" $(pkg-config --cflags --libs SDL2_image)
cd "$here/../../data/sprites"
find . -name '*.svg' | sed 's|^\./||' | grep -e "$pattern" | sort -V | tr '\n' '\0' | xargs -0 "$here/out/sheet" "$out" 200
