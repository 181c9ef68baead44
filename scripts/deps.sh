#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing (as root), or prints the command.
# Further packages to need can be given as arguments (scripts/fuzz.sh: the clang fuzzing runtime).
set -euo pipefail
need=(cmake g++ make pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
      libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-comic-neue fonts-dejavu-core xvfb xdotool "$@")
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "The build needs these Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
