#!/usr/bin/env bash
# Installs what the WebAssembly build needs when it is missing (as root), or prints the commands:
# the compiler, the tools that shrink the fonts, draw the icons and compress the page, and a deb-src
# entry so that the libraries' sources can come from Debian's own source packages.
set -euo pipefail
need=(emscripten cmake make nlohmann-json3-dev dpkg-dev fonttools brotli python3 fonts-comic-neue librsvg2-bin
  pngquant)
src_list=/etc/apt/sources.list.d/doctor-game-src.sources
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
has_src=0
if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
  has_src=1
fi
[ ${#missing[@]} -eq 0 ] && [ "$has_src" -eq 1 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "The web build needs Debian packages and a deb-src entry. As root:"
  [ "$has_src" -eq 1 ] || echo "  printf 'Types: deb-src\\nURIs: http://deb.debian.org/debian\\nSuites: bookworm\\nComponents: main\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' > $src_list"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }
if [ "$has_src" -eq 0 ]; then
  echo "adding the deb-src entry $src_list"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$src_list"
fi
apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
