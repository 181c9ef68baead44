#!/usr/bin/env bash
# The headless commands of the WebAssembly build, run under node, print and write exactly what the
# desktop build does: the same standard output, error output and exit code, and the same files in the
# data dir. Usage: node_matches_native.sh NATIVE_DOCTOR_GAME NODE_DOCTOR_GAME_JS
set -uo pipefail
native=$(realpath "$1") web=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs

cases=(
  "check"
  "autoplay --scene Gameplay1"
  "autoplay --scene GamePlay2"
  "autoplay --scene GamePlay3 --patient 3 --ailment 2"
  "autoplay --seed 7"
  "autoplay --rounds 2 --consent yes"
  "monkey --scene GamePlay2 --events 500 --seed 3"
  "replay $here/controls.replay --scene GamePlay2"
  "replay $here/bad_numbers.replay"
  "autoplay --patient 4"
)
passed=0 failed=0
for i in "${!cases[@]}"; do
  args=${cases[$i]}
  for side in native web; do
    dir=$work/$i/$side
    mkdir -p "$dir"
    if [ $side = native ]; then cmd=("$native"); else cmd=(node "$web"); fi
    # shellcheck disable=SC2086
    (cd "$dir" && "${cmd[@]}" $args --data-dir data >out.txt 2>err.txt; echo $? >rc.txt)
  done
  problems=""
  for f in rc.txt out.txt err.txt data/analytics.jsonl data/services.jsonl data/settings.json data/game.log; do
    a=$work/$i/native/$f b=$work/$i/web/$f
    if [ -e "$a" ] || [ -e "$b" ]; then
      cmp -s "$a" "$b" 2>/dev/null || problems+=" $f"
    fi
  done
  if [ -z "$problems" ]; then
    passed=$((passed + 1))
    echo "ok: doctor-game $args (exit $(cat "$work/$i/native/rc.txt"))"
  else
    failed=$((failed + 1))
    echo "DIFFERENT: doctor-game $args:$problems"
    for f in $problems; do diff "$work/$i/native/$f" "$work/$i/web/$f" | head -10; done
  fi
done
echo "node: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
