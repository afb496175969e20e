#!/usr/bin/env bash
# Plays a one-pixel checkerboard photo of 3840 x 2160 under Xvfb on a
# 3840 x 2160 screen at the desktop scales 1, 1.5 and 2 (QT_SCALE_FACTOR)
# and reports, for each scale, what reached the screen:
#   spread   the standard deviation of the screen's pixels in the picture's
#            middle (127.5 when every photo pixel is one screen pixel, near 0
#            when the photo was shrunk to the logical size and blown up again)
#   same     whether the screen below the labels is byte for byte the render
#            tool's fit of the photo to the screen's device size
#   label    the height of the slideshow-name box in screen pixels
# The screenshots are kept in the folder given (default build/hidpi).
# Usage: scripts/hidpi-check.sh [OUT-FOLDER] [PROGRAM-FOLDER]
# PROGRAM-FOLDER holds brinmora and brinmora-render (default build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build/hidpi}" && cd "${1:-build/hidpi}" && pwd)
bin=$(cd "${2:-build/bin}" && pwd)
if [ -z "${BRINMORA_HIDPI_INNER:-}" ]; then
  BRINMORA_HIDPI_INNER=1 exec xvfb-run -a -s "-screen 0 3840x2160x24" bash "$0" "$out" "$bin"
fi
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

name="HiDPI"
mkdir -p "$work/photos" "$work/SlideShow/$name"
convert -size 2x2 xc:black -fill white -draw "point 0,0 point 1,1" -write mpr:cell +delete \
  -size 3840x2160 tile:mpr:cell -type TrueColor "PNG24:$work/photos/checker.png"
cp "$bin/brinmora" "$work/"
printf '"%s",1\r\n' "$work/photos" > "$work/SlideShow/$name/DIR.dat"
: > "$work/SlideShow/$name/BGM.dat"
printf '[Option]\r\nInterval=30\r\nImgEffect=なし\r\nSlideEffect=なし\r\n[Label]\r\nSlideName=1\r\nGName=0\r\nNum=0\r\nDate=0\r\nBGMName=0\r\nState=0\r\nClock=0\r\nExif=0\r\nGuide=0\r\nGGroupPos=0\r\n' \
  | iconv -f UTF-8 -t CP932 > "$work/SlideShow/$name/Slide.ini"
printf '%s\r\n' "$name" > "$work/SlideShow/SlideShow.dat"
"$bin/brinmora-render" fit --screen 3840x2160 "$work/photos/checker.png" "$work/fit.png"

# The picture's middle, clear of the labels in the corners.
middle="2000x1000+920+580"
printf 'spread of the file: %s\n' \
  "$(convert "$work/photos/checker.png" -crop "$middle" -colorspace gray -format '%[fx:standard_deviation*255]' info:)"
printf '%-6s %-8s %-5s %s\n' scale spread same label
for scale in 1 1.5 2; do
  QT_SCALE_FACTOR=$scale "$work/brinmora" /autostart "$name" > "$work/run.log" 2>&1 &
  pid=$!
  sleep 8
  shot="$out/checker-scale-$scale.png"
  import -window root "$shot"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  spread=$(convert "$shot" -crop "$middle" -colorspace gray -format '%[fx:standard_deviation*255]' info:)
  # Byte for byte below the top label row (the name box lies top left).
  below="3840x2000+0+160"
  if cmp -s <(convert "$shot" -crop "$below" +repage -depth 8 rgb:-) <(convert "$work/fit.png" -crop "$below" +repage -depth 8 rgb:-); then
    same=yes
  else
    same=no
  fi
  # The name box: the run of rows in its colour down the column just inside
  # its left edge (9 logical pixels from the corner).
  x=$(awk -v s="$scale" 'BEGIN { printf "%d", 9 * s + 2 }')
  y0=$(awk -v s="$scale" 'BEGIN { printf "%d", 9 * s + 1 }')
  label=$(convert "$shot" -crop "1x400+$x+0" +repage txt:- | awk -v y0="$y0" -F'[,: ]+' '
    NR > 1 { c[$2] = $0; sub(/^[^#]*#/, "", c[$2]); sub(/ .*/, "", c[$2]) }
    END { colour = c[y0]; n = 0; for (y = y0; c[y] == colour; --y) top = y;
          for (y = top; c[y] == colour; ++y) ++n; print n }')
  printf '%-6s %-8s %-5s %s\n' "$scale" "$spread" "$same" "$label"
done
echo "screenshots in $out"
