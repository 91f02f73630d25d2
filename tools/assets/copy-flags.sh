#!/usr/bin/env bash
# Copies the square flag of every team of core/selecciones.txt (and of the countries of
# images/src/assets.cmake's league icons) from npm's flag-icons into images/flags/, with the
# package's licence. The build reads the copies, so it needs no network; run this again only to
# take a newer flag set or after adding a team.
# Usage: tools/assets/copy-flags.sh [VERSION]   (default: the version named in images/flags/VERSION)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out="$repo/images/flags"
version=${1:-$(cat "$out/VERSION" 2>/dev/null || echo latest)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
npm install --silent --no-audit --no-fund --prefix "$scratch" "flag-icons@$version" >/dev/null
pkg="$scratch/node_modules/flag-icons"

codes=$( (grep -v '^#' "$repo/core/selecciones.txt" | cut -d'|' -f6
          grep -o '"[a-z]*|flag:[a-z-]*' "$repo/images/src/assets.cmake" | sed 's/.*flag://') |
        sed '/^$/d' | sort -u)
mkdir -p "$out"
rm -f "$out"/*.svg
for c in $codes; do
  src="$pkg/flags/1x1/$c.svg"
  if [ ! -f "$src" ]; then
    echo "flag-icons has no flag $c" >&2
    exit 1
  fi
  cp "$src" "$out/$c.svg"
done
cp "$pkg/LICENSE" "$out/LICENSE"
node -p "require('$pkg/package.json').version" >"$out/VERSION"
echo "copied $(echo "$codes" | wc -w) flags of flag-icons $(cat "$out/VERSION") into images/flags/"
