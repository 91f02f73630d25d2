#!/usr/bin/env bash
# Builds the libraries of the browser build as static WebAssembly libraries, from Debian's own
# source packages at the versions the desktop build links, into a cache folder outside the clone:
#   ${GOLMUNDO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/golmundo-web}/sysroot
# A later run finds them there and does nothing; a change of this script, of emcc or of a desktop
# library's version builds them again. Prints the sysroot folder on its last line.
# Needs emscripten (apt); run scripts/setup.sh first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${GOLMUNDO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/golmundo-web}
jobs=${GOLMUNDO_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
source "$here/env.sh"
golmundo_web_env "$cache"

# The desktop's library packages, whose source packages are built here.
desktop_packages=(zlib1g-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libharfbuzz-dev
                  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsqlite3-dev libutf8proc-dev)
sources=()
for p in "${desktop_packages[@]}"; do
  s=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$p" 2>/dev/null) || {
    echo "web libraries: $p is not installed (run scripts/setup.sh)" >&2
    exit 1
  }
  sources+=("$s")
done

key=$( { cat "$0" "$here/env.sh"; printf '%s\n' "${sources[@]}"; emcc --version | head -n1; } | sha256sum | cut -c1-16)
sysroot=$cache/sysroot
if [ -f "$sysroot/.built-$key" ]; then
  echo "web libraries: up to date in $sysroot" >&2
  echo "$sysroot"
  exit 0
fi
echo "web libraries: building into $sysroot (once; later runs reuse it)" >&2
rm -rf "$sysroot" "$cache/build"
mkdir -p "$sysroot/lib" "$sysroot/include" "$cache/build" "$cache/src" "$cache/apt/lists/partial" "$cache/apt/parts"

# A deb-src list of our own: /etc/apt stays as it is.
cat >"$cache/apt/parts/golmundo-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$cache/apt/parts"
          -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache" -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update -qq

# The exact source version when the archive still has it, else the newest of the same upstream
# version (a security update replaced it): the code the desktop links, give or take a patch.
pick_version() {
  local name=${1%%=*} version=${1#*=} upstream
  upstream=${version%-*}
  if apt-cache "${apt_opts[@]}" showsrc "$name" 2>/dev/null | grep -qx "Version: $version"; then
    echo "$name=$version"
    return
  fi
  local newest
  newest=$(apt-cache "${apt_opts[@]}" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' |
           grep -F "$upstream-" | sort -V | tail -n1)
  if [ -z "$newest" ]; then
    echo "web libraries: no source package of $name $upstream in Debian's archive" >&2
    exit 1
  fi
  echo "$name=$newest"
}

src=$cache/src
declare -A dir_of
for s in "${sources[@]}"; do
  wanted=$(pick_version "$s")
  name=${wanted%%=*}
  version=${wanted#*=}
  plain=${version#*:}
  dir=$src/$name-$plain
  if [ ! -d "$dir" ]; then
    (cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq "$wanted" >/dev/null 2>&1) || {
      echo "web libraries: cannot download the source package $wanted" >&2
      exit 1
    }
    dpkg-source --no-check -x "$src/${name}_${plain}.dsc" "$dir" >/dev/null
  fi
  dir_of[$name]=$dir
  mkdir -p "$sysroot/licences/$name"
  cp "$dir/debian/copyright" "$sysroot/licences/$name/copyright"
done

export CFLAGS="-O2" CXXFLAGS="-O2"
export PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig"
build=$cache/build

cmake_build() {  # NAME SOURCE_DIR [cmake args]
  local name=$1 source=$2
  shift 2
  echo "web libraries: $name" >&2
  emcmake cmake -S "$source" -B "$build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build/$name.log" 2>&1 ||
    { tail -n 30 "$build/$name.log" >&2; exit 1; }
  cmake --build "$build/$name" -j "$jobs" >>"$build/$name.log" 2>&1 &&
    cmake --install "$build/$name" >>"$build/$name.log" 2>&1 ||
    { tail -n 30 "$build/$name.log" >&2; exit 1; }
}

# zlib: Debian's repack has no win32/ folder, which its CMake file wants.
echo "web libraries: zlib" >&2
rm -rf "$build/zlib" && cp -a "${dir_of[zlib]}" "$build/zlib"
(cd "$build/zlib" && emconfigure ./configure --static --prefix="$sysroot" && emmake make -j "$jobs" libz.a &&
  emmake make install) >"$build/zlib.log" 2>&1 || { tail -n 30 "$build/zlib.log" >&2; exit 1; }

cmake_build libpng "${dir_of[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$sysroot"
# emscripten's type-size check gets size_t wrong for this project.
cmake_build libjpeg-turbo "${dir_of[libjpeg-turbo]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DSIZE_T=4 -DUNSIGNED_LONG=4
cmake_build freetype "${dir_of[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$sysroot"
cmake_build harfbuzz "${dir_of[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF
cmake_build SDL2 "${dir_of[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_build SDL2_ttf "${dir_of[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$sysroot/lib/cmake/SDL2"
cmake_build SDL2_image "${dir_of[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2_DIR="$sysroot/lib/cmake/SDL2"
cmake_build utf8proc "${dir_of[utf8proc]}" -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF

# SQLite: the amalgamation, made by its own tclsh scripts with the host's compiler, then one file.
echo "web libraries: sqlite3" >&2
rm -rf "$build/sqlite3" && mkdir -p "$build/sqlite3"
(cd "$build/sqlite3" && "${dir_of[sqlite3]}/configure" --disable-tcl --disable-readline >/dev/null &&
  make sqlite3.c sqlite3.h &&
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o &&
  emar rcs "$sysroot/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$sysroot/include/") \
  >"$build/sqlite3.log" 2>&1 || { tail -n 30 "$build/sqlite3.log" >&2; exit 1; }

# nlohmann/json is headers only: Debian's serve as they are.
cp -r /usr/include/nlohmann "$sysroot/include/"
mkdir -p "$sysroot/licences/nlohmann-json3"
cp /usr/share/doc/nlohmann-json3-dev/copyright "$sysroot/licences/nlohmann-json3/copyright"

rm -rf "$build"
touch "$sysroot/.built-$key"
echo "web libraries: done" >&2
echo "$sysroot"
