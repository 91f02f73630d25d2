#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-liberation2 libfontconfig-dev
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libsqlite3-dev libutf8proc-dev
  libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev
  librsvg2-bin imagemagick libnotify-dev tzdata
  nginx
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  emscripten chromium nodejs tcl dpkg-dev python3
  libfreetype-dev libharfbuzz-dev libpng-dev libjpeg62-turbo-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
# npm comes with some builds of node; Debian's nodejs needs its own package.
if ! command -v npm >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq npm
fi
# The browser tests' driver (playwright-core, at the lockfile's version; it never downloads a
# browser: the tests drive Debian's chromium).
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.golmundo-lock"; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.golmundo-lock"
fi
