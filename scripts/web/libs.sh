#!/usr/bin/env bash
# Builds the five libraries the browser game links (SDL2, freetype, SDL2_image, SDL2_ttf, SDL2_mixer)
# as static WebAssembly libraries from Debian's source packages, each with only what the game uses:
#   SDL2        threads off, no shared library, no test library
#   freetype    no zlib, bzip2, png, brotli or harfbuzz (the game's fonts are plain TrueType)
#   SDL2_image  its built-in PNG loader and its SVG loader, nothing else
#   SDL2_ttf    freetype, no harfbuzz
#   SDL2_mixer  WAV and OGG (its bundled vorbis decoder), nothing else
# Usage: libs.sh CACHE_DIR. Everything lands in CACHE_DIR (sources, build folders, prefix/); a library
# whose recipe has not changed is not built again, and SDL2's configure checks are kept in
# CACHE_DIR/sdl2-checks.cmake so that a fresh SDL2 build folder configures in seconds.
set -euo pipefail
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own scripts need Debian's node modules
cache=$(realpath -m "$1")
mkdir -p "$cache/src" "$cache/build" "$cache/stamps"
prefix=$cache/prefix
jobs=${DG_WEB_JOBS:-6}
# Small code everywhere but in the picture loader, whose SVG rasteriser draws every picture of a screen
# before its first frame: there speed counts more than size.
declare -A cflags=([sdl2]=-Os [freetype]=-Os [image]=-O3 [ttf]=-Os [mixer]=-Os)

# Source package, upstream version the options below were written for.
declare -A pkg=([sdl2]=libsdl2 [freetype]=freetype [image]=libsdl2-image [ttf]=libsdl2-ttf [mixer]=libsdl2-mixer)
declare -A want=([sdl2]=2.26.5 [freetype]=2.12.1 [image]=2.6.3 [ttf]=2.20.1 [mixer]=2.6.2)

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev)
declare -A opts
opts[sdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  -DSDL_ATOMIC=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF"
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

build() {
  local name=$1 src recipe stamp bdir
  src=$(fetch "$name")
  local flags="-DCMAKE_C_FLAGS_RELEASE=${cflags[$name]} -DNDEBUG"
  recipe=$(printf '%s\n' "$(basename "$src")" "$flags" "${common[*]}" ${opts[$name]} "$(emcc --version | head -1)" | sha256sum | cut -c1-16)
  stamp=$cache/stamps/$name
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then return; fi
  echo "web: building $name ($(basename "$src"))"
  bdir=$cache/build/$name
  local preload=()
  if [ "$name" = sdl2 ] && [ -f "$cache/sdl2-checks.cmake" ] && [ ! -f "$bdir/CMakeCache.txt" ]; then
    preload=(-C "$cache/sdl2-checks.cmake")
  fi
  # shellcheck disable=SC2086
  emcmake cmake -S "$src" -B "$bdir" "${preload[@]}" "${common[@]}" "$flags" ${opts[$name]} >"$cache/build/$name.log" 2>&1 ||
    { tail -30 "$cache/build/$name.log" >&2; echo "web: configuring $name failed (log: $cache/build/$name.log)" >&2; exit 1; }
  cmake --build "$bdir" -j"$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$bdir" >>"$cache/build/$name.log" 2>&1 ||
    { tail -30 "$cache/build/$name.log" >&2; echo "web: building $name failed (log: $cache/build/$name.log)" >&2; exit 1; }
  if [ "$name" = sdl2 ]; then
    # The results of SDL2's compile checks (each one links a program), for the next fresh configure.
    grep -E '^(HAVE|LIBC_|COMPILER_|STDC_HEADERS|SDL_[A-Z0-9_]*_(WORKS|SUPPORTED)|CHECK_)[A-Za-z0-9_]*:INTERNAL=' "$bdir/CMakeCache.txt" |
      sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' >"$cache/sdl2-checks.cmake" || true
  fi
  echo "$recipe" >"$stamp"
}

for name in sdl2 freetype image ttf mixer; do build "$name"; done
