#!/usr/bin/env bash
# Makes a 4000 x 3000 photo in each newer format with the formats' own
# encoders, runs bench_newformats on them, and times the formats' own
# command-line decoders on the same files for comparison.
# Usage: scripts/bench-newformats.sh [build folder=build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source=$(find /usr/share/backgrounds -name '*.jpg' 2>/dev/null | head -n 1)
if [ -n "$source" ]; then
  convert "$source" -resize 4000x3000\! -depth 8 "$dir/src.png"
else
  convert -size 4000x3000 plasma:fractal -depth 8 "$dir/src.png"
fi
heif-enc -q 85 "$dir/src.png" -o "$dir/photo.heic" >/dev/null
heif-enc -A -q 85 "$dir/src.png" -o "$dir/photo.avif" >/dev/null
cwebp -quiet -q 85 "$dir/src.png" -o "$dir/photo.webp"
cjxl -q 85 "$dir/src.png" "$dir/photo.jxl" >/dev/null 2>&1
convert "$dir/src.png" -compress lzw "$dir/photo.tif"
BRINMORA_BENCH_DIR=$dir "$build/bin/bench_newformats"
echo "== the formats' own decoders, whole process, median of 5"
for cmd in "heif-convert $dir/photo.heic $dir/out.ppm" "heif-convert $dir/photo.avif $dir/out.ppm" \
           "dwebp -quiet $dir/photo.webp -ppm -o /dev/null" "djxl $dir/photo.jxl $dir/out.ppm"; do
  times=()
  for i in 1 2 3 4 5; do
    start=$(date +%s%N); $cmd >/dev/null 2>&1; end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  echo "$median ms  $cmd"
done
