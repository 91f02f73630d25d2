#!/usr/bin/env bash
# The browser build: the libraries once (scripts/web/libs.sh, kept in a cache folder outside the
# clone), then the CMake preset "web" into build-web/; the site is build-web/site/.
# Run scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${GOLMUNDO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/golmundo-web}
sysroot=$(scripts/web/libs.sh | tail -n1)
source scripts/web/env.sh
golmundo_web_env "$cache"
jobs=${GOLMUNDO_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
mkdir -p build-web
cmake --preset web -DGOLMUNDO_WEB_SYSROOT="$sysroot" >build-web/configure.log 2>&1 || { cat build-web/configure.log >&2; exit 1; }
cmake --build --preset web -j "$jobs"
echo "browser build: build-web/site"
