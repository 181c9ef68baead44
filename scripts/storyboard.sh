#!/usr/bin/env bash
# The pictures a person looks at before a change lands:
# - docs/storyboard/patient<P>-ailment<A>.png: for each patient and ailment, the whole game played by the
#   autoplay, a labelled thumbnail after every step from the patient selection to the game-complete control;
# - docs/screens/: every screen of the build order at 16:9 (<Scene>.png), 4:3 and 19.5:9 (<Scene>-4x3.png,
#   <Scene>-19.5x9.png), and one held upright (Upright.png) (scripts/screens.sh).
# Everything is drawn offscreen: no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh python3-pil
bash scripts/screens.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/storyboard
for p in 1 2 3; do
  for a in 1 2; do
    shots="$work/p$p-a$a"
    build/default/doctor-game autoplay --patient "$p" --ailment "$a" --consent no --sims tools/storyboard/no-ads.json \
      --data-dir "$work/data-p$p-a$a" --shots "$shots" --quiet >"$work/p$p-a$a.log"
    limb=$([ "$a" = 1 ] && echo "sore leg" || echo "sore hand")
    # From the patient selection on: the consent and the menu are the same for everyone.
    mapfile -t pictures < <(ls "$shots"/*.png | sed -n '/-LevelSelection-patient\.png$/,$p')
    /usr/bin/python3 tools/storyboard/sheet.py "Patient $p, $limb" "docs/storyboard/patient$p-ailment$a.png" \
      "${pictures[@]}"
    echo "docs/storyboard/patient$p-ailment$a.png"
  done
done
