#!/usr/bin/env bash
# Exports a 20-picture slideshow (default interval, 1920 x 1080, 30 fps, two
# MIDI tunes) with brinmora-render video and prints the wall time as a ratio
# of the video's length and where it went. Pictures come from Debian's
# mate-backgrounds when installed (real camera JPEGs), else are drawn here.
# Runs three looks: the default shuffled filters and transitions, shuffled
# transitions without filters, and neither, so the differences show the share
# of the filters and of the transitions.
# With ffmpeg installed it also times ffmpeg making a plain still-picture film
# of the same photos, of the same length, with x264 as the export uses it.
# A fourth look moves the photos (gentle pan and zoom, cross-fades, no
# filter); its speed is the "x real time" of the wall line (seconds of film
# made per second).
# Usage: scripts/bench-video.sh [build-folder] [looks] [containers]
#   looks: 1..4, default 3, or "motion" for the moving look alone;
#   containers: "mp4", "webm" or "mp4 webm" (default mp4)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
looks=${2:-3}
containers=${3:-mp4}
render=$PWD/$build/bin/brinmora-render
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pics" "$work/prog/SlideShow/bench"

mapfile -t photos < <(find /usr/share/backgrounds/mate -name '*.jpg' 2>/dev/null | sort | head -20)
for i in $(seq 0 19); do
  out=$(printf '%s/pics/%02d.jpg' "$work" "$i")
  if [ "${#photos[@]}" -gt 0 ]; then
    cp "${photos[$((i % ${#photos[@]}))]}" "$out"
  else
    convert -size 2400x1600 "plasma:fractal" -seed "$i" -quality 90 "$out"
  fi
done
bash scripts/make-demo-music.sh "$work/music" | while read -r p; do printf '"%s",1\r\n' "$p"; done \
  | iconv -f UTF-8 -t CP932 > "$work/prog/SlideShow/bench/BGM.dat"
printf '"%s",1\r\n' "$work/pics" > "$work/prog/SlideShow/bench/DIR.dat"
printf 'bench\r\n' > "$work/prog/SlideShow/SlideShow.dat"

run() {  # label, filter, transition[, pan and zoom 0|1|2]
  { printf '[Option]\r\nImgEffect=%s\r\nSlideEffect=%s\r\n' "$2" "$3"
    [ "${4:-0}" = 0 ] || printf '[Motion]\r\nKenBurns=%s\r\n' "$4"
  } | iconv -f UTF-8 -t CP932 > "$work/prog/SlideShow/bench/Slide.ini"
  for c in $containers; do
    echo "== $1 ($c)"
    "$render" video --program-folder "$work/prog" --slideshow bench --size 1920x1080 --fps 30 --seed 1 "$work/bench.$c"
    ls -l "$work/bench.$c" | awk '{print "file size", $5, "bytes"}'
    rm -f "$work/bench.$c"
  done
}
if [ "$looks" = motion ]; then
  run "gentle pan and zoom, cross-fade, no filter" なし クロスフェード 1
  exit 0
fi
run "shuffled filters and transitions (the defaults)" シャッフル シャッフル
[ "$looks" -ge 2 ] && run "shuffled transitions, no filter" なし シャッフル
[ "$looks" -ge 3 ] && run "no filter, no transition" なし なし
[ "$looks" -ge 4 ] && run "gentle pan and zoom, cross-fade, no filter" なし クロスフェード 1
if command -v ffmpeg >/dev/null; then
  # The same photos, 8 s each, one after another at 30 frames a second. They
  # are fitted into 1920 x 1080 first (not timed), because ffmpeg's concat
  # list needs pictures of one size; each is then decoded once and repeated.
  echo "== ffmpeg, the same photos as a still-picture film (8 s each, no transitions)"
  mkdir -p "$work/fit"
  list=$work/ffmpeg-list.txt
  : > "$list"
  for p in "$work"/pics/*.jpg; do
    ffmpeg -loglevel error -y -i "$p" -q:v 2 \
      -vf "scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2,setsar=1" \
      "$work/fit/${p##*/}"
    printf "file '%s'\nduration 8\n" "$work/fit/${p##*/}" >> "$list"
  done
  last=$(ls "$work"/fit/*.jpg | tail -1)
  printf "file '%s'\n" "$last" >> "$list"
  /usr/bin/time -f "ffmpeg wall %e s, processor time %U s user + %S s system" \
    ffmpeg -loglevel error -y -f concat -safe 0 -i "$list" -vf "fps=30,format=yuv420p" \
    -t 160 -c:v libx264 -preset veryfast -tune stillimage -qp 20 "$work/ffmpeg.mp4"
  ls -l "$work/ffmpeg.mp4" | awk '{print "file size", $5, "bytes"}'
fi
exit 0
