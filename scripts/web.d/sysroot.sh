# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer (and installs nlohmann-json) with emscripten into one sysroot,
# once: each library leaves a stamp naming its source tree, and is rebuilt only when that changes.

# web_build_one SRC BUILD SYSROOT JOBS STAMP [CMAKE ARGS...]
web_build_one() {
  local src="$1" bld="$2" sysroot="$3" jobs="$4" stamp="$5"; shift 5
  if [[ -f "$stamp" && "$(cat "$stamp")" == "$src" ]]; then return 0; fi
  echo "web: building $(basename "$src") for the browser" >&2
  rm -rf "$bld"
  emcmake cmake -S "$src" -B "$bld" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; return 1; }
  cmake --build "$bld" -j "$jobs" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; return 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; return 1; }
  printf '%s\n' "$src" >"$stamp"
}

# web_build_sysroot SOURCES_DIR WORK_DIR SYSROOT JOBS
web_build_sysroot() {
  local srcdir="$1" work="$2" sysroot="$3" jobs="$4"
  mkdir -p "$work" "$sysroot"
  local sdl image ttf mixer freetype json
  sdl="$srcdir/$(cat "$srcdir/libsdl2.unpacked")"
  image="$srcdir/$(cat "$srcdir/libsdl2-image.unpacked")"
  ttf="$srcdir/$(cat "$srcdir/libsdl2-ttf.unpacked")"
  mixer="$srcdir/$(cat "$srcdir/libsdl2-mixer.unpacked")"
  freetype="$srcdir/$(cat "$srcdir/freetype.unpacked")"
  json="$srcdir/$(cat "$srcdir/nlohmann-json3.unpacked")"

  # Headers only, but installed here: the host's copy sits beside the host's C library.
  web_build_one "$json" "$work/nlohmann-json" "$sysroot" "$jobs" "$sysroot/.nlohmann-json" \
    -DJSON_BuildTests=OFF -DJSON_Install=ON || return 1

  web_build_one "$sdl" "$work/sdl2" "$sysroot" "$jobs" "$sysroot/.sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF || return 1
  # Only what the game loads: TrueType outlines, no compressed or colour font formats.
  web_build_one "$freetype" "$work/freetype" "$sysroot" "$jobs" "$sysroot/.freetype" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  web_build_one "$ttf" "$work/sdl2-ttf" "$sysroot" "$jobs" "$sysroot/.sdl2-ttf" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  # PNG through the bundled stb_image, SVG through the bundled nanosvg; nothing else is used.
  web_build_one "$image" "$work/sdl2-image" "$sysroot" "$jobs" "$sysroot/.sdl2-image" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF || return 1
  # The game's sounds are WAV made at start-up: no decoder libraries.
  web_build_one "$mixer" "$work/sdl2-mixer" "$sysroot" "$jobs" "$sysroot/.sdl2-mixer" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON || return 1
}
