#!/usr/bin/env bash
# Builds the five libraries the browser game links (SDL2, freetype, SDL2_image, SDL2_ttf, SDL2_mixer)
# as static WebAssembly libraries from Debian's source packages, each with only what the game uses:
#   SDL2        threads off, no joysticks, haptics, sensors, power, locale or URL opening, no shared
#               library, no test library
#   freetype    only the drivers of the game's font (OpenType with PostScript outlines: sfnt, cff and
#               their helpers) and the smooth renderer (scripts/web/ftmodule.h); no zlib, bzip2, png,
#               brotli or harfbuzz
#   SDL2_image  its built-in PNG loader and its SVG loader, nothing else
#   SDL2_ttf    freetype, no harfbuzz
#   SDL2_mixer  WAV and OGG (its bundled vorbis decoder), nothing else
# Usage: libs.sh CACHE_DIR; prints the libraries' prefix as its last line. The sources are unpacked once
# into CACHE_DIR/src. The five libraries of one set of recipes (the options here, the sources' versions,
# the compiler) are built once into CACHE_DIR/libs-<hash of the recipes>/ (build folders, prefix/), so
# that checkouts with different recipes can share a cache without building over each other; SDL2's
# configure checks are kept in CACHE_DIR/sdl2-checks.cmake so that a fresh SDL2 build folder configures
# in seconds. Progress goes to standard error.
set -euo pipefail
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own scripts need Debian's node modules
here=$(cd "$(dirname "$0")" && pwd)
cache=$(realpath -m "$1")
mkdir -p "$cache/src"
# Several checkouts may share one cache: one builds, the others wait for it and then find it built.
exec 9>"$cache/lock"
if ! flock -n 9; then
  echo "web: another build is filling $cache; waiting for it" >&2
  flock 9
fi
jobs=${DG_WEB_JOBS:-6}
# Small code everywhere but in the picture loader, whose SVG rasteriser draws every picture of a screen
# before its first frame: there speed counts more than size.
declare -A cflags=([sdl2]=-Os [freetype]=-Os [image]=-O3 [ttf]=-Os [mixer]=-Os)

# Source package, upstream version the options below were written for.
declare -A pkg=([sdl2]=libsdl2 [freetype]=freetype [image]=libsdl2-image [ttf]=libsdl2-ttf [mixer]=libsdl2-mixer)
declare -A want=([sdl2]=2.26.5 [freetype]=2.12.1 [image]=2.6.3 [ttf]=2.20.1 [mixer]=2.6.2)

declare -A opts
opts[sdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  -DSDL_ATOMIC=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF -DSDL_JOYSTICK=OFF
  -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF"
opts[freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON"
opts[image]="-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=OFF
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
opts[ttf]="-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF"
opts[mixer]="-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"

# Unpacks the Debian source package of library $1 (patches applied) once; prints its folder.
fetch() {
  local name=$1 dir
  dir=$(find "$cache/src/$name" -mindepth 1 -maxdepth 1 -type d -print -quit 2>/dev/null || true)
  if [ -z "$dir" ]; then
    rm -rf "$cache/src/$name" && mkdir -p "$cache/src/$name"
    (cd "$cache/src/$name" && apt-get source -qq "${pkg[$name]}" >/dev/null 2>&1) || {
      echo "web: could not fetch the source package ${pkg[$name]} (is there a deb-src entry? run scripts/web/deps.sh)" >&2
      exit 1
    }
    dir=$(find "$cache/src/$name" -mindepth 1 -maxdepth 1 -type d -print -quit)
  fi
  case "$(basename "$dir")" in
    *"${want[$name]}"*) ;;
    *) echo "web: note: ${pkg[$name]} is $(basename "$dir"), the build options were written for ${want[$name]}" >&2 ;;
  esac
  echo "$dir"
}

# The recipe of library $1 from its source folder $2: what decides its build, the set's folder aside.
recipe_of() {
  local extra=""
  [ "$1" = freetype ] && extra=$(cat "$here/ftmodule.h")
  printf '%s\n' "$(basename "$2")" "${cflags[$1]}" ${opts[$1]} "$extra" "$(emcc --version 2>/dev/null | head -1)" |
    sha256sum | cut -c1-16
}

names=(sdl2 freetype image ttf mixer)
declare -A src recipe
for name in "${names[@]}"; do
  src[$name]=$(fetch "$name")
  recipe[$name]=$(recipe_of "$name" "${src[$name]}")
done
set_dir=$cache/libs-$(for name in "${names[@]}"; do echo "${recipe[$name]}"; done | sha256sum | cut -c1-12)
prefix=$set_dir/prefix
mkdir -p "$set_dir/build" "$set_dir/stamps"
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev)

build() {
  local name=$1 from=${src[$1]} stamp=$set_dir/stamps/$1 bdir=$set_dir/build/$1 log=$set_dir/build/$1.log
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${recipe[$name]}" ]; then return; fi
  echo "web: building $name ($(basename "$from"))" >&2
  if [ "$name" = freetype ]; then
    # A copy of the sources with the game's own list of modules.
    rm -rf "$set_dir/freetype-src" && cp -a "$from" "$set_dir/freetype-src"
    cp "$here/ftmodule.h" "$set_dir/freetype-src/include/freetype/config/ftmodule.h"
    from=$set_dir/freetype-src
  fi
  local flags="-DCMAKE_C_FLAGS_RELEASE=${cflags[$name]} -DNDEBUG"
  local preload=()
  if [ "$name" = sdl2 ] && [ -f "$cache/sdl2-checks.cmake" ] && [ ! -f "$bdir/CMakeCache.txt" ]; then
    preload=(-C "$cache/sdl2-checks.cmake")
  fi
  # shellcheck disable=SC2086
  emcmake cmake -S "$from" -B "$bdir" "${preload[@]}" "${common[@]}" "$flags" ${opts[$name]} >"$log" 2>&1 ||
    { tail -30 "$log" >&2; echo "web: configuring $name failed (log: $log)" >&2; exit 1; }
  cmake --build "$bdir" -j"$jobs" >>"$log" 2>&1 && cmake --install "$bdir" >>"$log" 2>&1 ||
    { tail -30 "$log" >&2; echo "web: building $name failed (log: $log)" >&2; exit 1; }
  if [ "$name" = sdl2 ]; then
    # The results of SDL2's compile checks (each one links a program), for the next fresh configure.
    grep -E '^(HAVE|LIBC_|COMPILER_|STDC_HEADERS|SDL_[A-Z0-9_]*_(WORKS|SUPPORTED)|CHECK_)[A-Za-z0-9_]*:INTERNAL=' "$bdir/CMakeCache.txt" |
      sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' >"$cache/sdl2-checks.cmake.new" &&
      mv "$cache/sdl2-checks.cmake.new" "$cache/sdl2-checks.cmake" || true
  fi
  echo "${recipe[$name]}" >"$stamp"
}

for name in "${names[@]}"; do build "$name"; done
echo "$prefix"
