#!/usr/bin/env bash
# make_icon.sh OUT.ico: draws the program's icon, a blue book with a white "L" on its cover and
# the edges of its pages showing, at 16, 32 and 48 pixels, and puts the three images into one
# icon file. The drawing is made on a 48-unit grid and scaled for each size, so that every size
# is drawn sharp rather than shrunk from the largest. Needs ImageMagick's convert.
set -euo pipefail
out="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
images=()
for size in 16 32 48; do
  s="$(awk -v n="$size" 'BEGIN { printf "%.6f", n / 48 }')"
  convert -size "${size}x${size}" xc:none -draw "
    scale $s,$s
    stroke '#6b6b6b' stroke-width 1.5 fill white rectangle 10.5,7.5 44.5,46
    stroke none fill '#2457a6' roundrectangle 3,3 39,42 3,3
    fill '#163a73' rectangle 3,3 9,42
    fill white rectangle 15,9 21,33 rectangle 15,27 33,33
  " "png32:$tmp/$size.png"
  images+=("$tmp/$size.png")
done
convert "${images[@]}" "$out"
