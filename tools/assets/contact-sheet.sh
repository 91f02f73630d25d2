#!/usr/bin/env bash
# One labelled picture of every built image, for reviewing the look at a glance; with a prefix, of
# the images whose name starts with it (images/shields/ for every team's crest).
# Usage: tools/assets/contact-sheet.sh <build-dir> <out.png> [prefix]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 <build-dir> <out.png> [prefix]" >&2
  exit 2
fi
build=$1
out=$2
prefix=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
manifest="$here/../../images/manifest.txt"
resources="$build/resources"
# The versioned names first: some machines shadow plain "montage" with a wrapper.
montage_bin=$(command -v montage-im6.q16 || command -v montage-im6 || command -v montage || true)
if [ -z "$montage_bin" ]; then
  echo "montage (ImageMagick) not found; run scripts/setup.sh" >&2
  exit 1
fi
args=()
count=0
missing=0
while IFS= read -r line; do
  line=${line%$'\r'}
  [ -z "${line// /}" ] && continue
  case $line in \#*) continue ;; esac
  case $line in "$prefix"*) ;; *) continue ;; esac
  if [ -f "$resources/$line" ]; then
    # Label: the name under images/ and the natural size.
    args+=(-label "${line#images/}\n%wx%h" "$resources/$line")
    count=$((count + 1))
  else
    echo "missing: $line" >&2
    missing=1
  fi
done < "$manifest"
if [ "$count" -eq 0 ]; then
  echo "no images under $resources; build the golmundo_images target first" >&2
  exit 1
fi
# A mid-grey ground so that white and dark pictures both show; large pictures are shrunk to fit a tile.
"$montage_bin" -background '#46505A' -fill '#F0F4F8' -font Liberation-Sans -pointsize 10 \
  "${args[@]}" -geometry '170x150>+5+5' -tile 10x "$out"
echo "wrote $out ($count images)"
exit $missing
