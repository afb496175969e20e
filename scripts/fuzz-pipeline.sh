#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) straight from the few sources they need, seeds
# each with small valid files and reduced copies of real camera photos
# (mate-backgrounds), and runs each for SECONDS (default 120). A target that
# does not build is reported and the others still run; the script then ends
# with an error. Findings land in build-fuzz/findings/<target>/.
# Usage: scripts/fuzz-pipeline.sh [SECONDS] [TARGET...]
#   (targets: exif jpeg png gif bmp heif webp tiff jxl taglib xmp)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(exif jpeg png gif bmp heif webp tiff jxl taglib xmp)
out=build-fuzz
mkdir -p "$out"

CXX=${CXX:-clang++}
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -I src $(pkg-config --cflags Qt6Core Qt6Gui))
libs=($(pkg-config --libs Qt6Core Qt6Gui) -ljpeg -lpng -lgif
      $(pkg-config --libs libheif libwebp libwebpdemux libtiff-4 libjxl libjxl_threads taglib))
decoders=(src/image/JpegDecoder.cpp src/image/PngDecoder.cpp src/image/GifDecoder.cpp
          src/image/BmpDecoder.cpp src/image/DecodeOptions.cpp src/image/ImageError.cpp)
# The Exif reader also looks into the newer formats' containers, so it takes
# their decoders along; every file it opens goes through the regular-file reader.
exif=(src/image/ExifInfo.cpp src/display/ExifLines.cpp src/image/ExifText.cpp src/platform/Cp932.cpp
      src/image/EmbeddedExif.cpp src/image/ImageFormatTable.cpp src/platform/RegularFile.cpp
      src/platform/FileNameBytes.cpp)
photos=(/usr/share/backgrounds/mate/*/*.jpg)

# Real photos, made small enough to fuzz quickly. ImageMagick keeps their
# Exif block when it resizes them.
real_photos() {  # real_photos <dir> <name> <extension> [convert options...]
  local dir=$1 name=$2 ext=$3 n=0
  shift 3
  for photo in "${photos[@]}"; do
    [ -f "$photo" ] || continue
    n=$((n + 1))
    [ $n -gt 8 ] && break
    convert "$photo" -resize 48x48 "$@" "$dir/$name$n.$ext" 2>/dev/null || true
  done
}
newer=(src/image/HeifDecoder.cpp src/image/WebpDecoder.cpp src/image/TiffDecoder.cpp src/image/JxlDecoder.cpp
       src/image/RgbRows.cpp src/image/DecodeOptions.cpp src/image/ImageError.cpp)
taglib=(src/music/TagLibTags.cpp src/platform/RegularFile.cpp src/platform/FileNameBytes.cpp src/platform/Cp932.cpp)
xmp=(src/motion/XmpFaceRegions.cpp src/platform/RegularFile.cpp src/platform/FileNameBytes.cpp src/platform/Cp932.cpp)

seed() {  # seed <target> <dir>
  local dir=$2
  mkdir -p "$dir"
  case $1 in
    jpeg) convert -size 16x12 gradient:red-blue "$dir/a.jpg"
          convert -size 16x12 gradient:red-blue -interlace JPEG "$dir/p.jpg"
          convert -size 16x12 gradient: -colorspace Gray "$dir/g.jpg"
          convert -size 16x12 gradient:red-blue -colorspace CMYK "$dir/c.jpg"
          real_photos "$dir" real jpg ;;
    png)  convert -size 16x12 gradient:red-blue "$dir/a.png"
          convert -size 16x12 gradient:red-blue -alpha set -channel A -evaluate set 50% -interlace PNG "$dir/i.png"
          convert -size 16x12 gradient: -depth 16 "$dir/d.png"
          convert -size 16x12 gradient:red-blue -colors 8 "PNG8:$dir/p.png"
          real_photos "$dir" real png
          real_photos "$dir" palette png -colors 64 -interlace PNG -define png:format=png8
          real_photos "$dir" deep png -depth 16 -alpha set -channel A -evaluate set 70% ;;
    gif)  convert -size 16x12 gradient:red-blue "$dir/a.gif"
          convert -size 16x12 xc:none -fill red -draw 'rectangle 2,2 8,8' -interlace GIF "$dir/t.gif" ;;
    bmp)  convert -size 16x12 gradient:red-blue "$dir/a.bmp"
          convert -size 16x12 gradient:red-blue -alpha set "BMP3:$dir/b.bmp"
          convert -size 16x12 gradient:red-blue -colors 16 "BMP3:$dir/p.bmp"
          real_photos "$dir" real bmp ;;
    # The newer formats and the music tags start from the test files made by their real encoders.
    heif) cp tests/image/data/*.heic tests/image/data/*.avif "$dir/" ;;
    webp) cp tests/image/data/*.webp "$dir/" ;;
    tiff) cp tests/image/data/*.tif "$dir/" ;;
    jxl)  cp tests/image/data/*.jxl "$dir/" ;;
    taglib) cp tests/music/data/* "$dir/" ;;
    xmp)  # Face regions written by exiv2 into the head of a real photo, and
          # the bare packet.
          local photo=/usr/share/backgrounds/mate/nature/Garden.jpg
          if [ -f "$photo" ] && command -v exiv2 >/dev/null; then
            head -c 65536 "$photo" > "$dir/tmp.jpg"
            exiv2 -M"set Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:w 2560" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:h 1600" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList XmpText type=Bag" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Type Face" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:x 0.4" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:y 0.3" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:w 0.1" \
                  -M"set Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:h 0.2" \
                  "$dir/tmp.jpg" 2>/dev/null || true
            head -c 65536 "$dir/tmp.jpg" > "$dir/regions.jpg"
            exiv2 -pX "$dir/tmp.jpg" > "$dir/packet.xml" 2>/dev/null || true
            rm -f "$dir/tmp.jpg"
          fi ;;
    exif) # A JPEG header with an APP1 holding IFD0 (Orientation, Make), an
          # Exif directory (DateTimeOriginal, ExposureTime) and IFD1, little-endian.
          printf '\xff\xd8\xff\xe1\x00\x5e\x45\x78\x69\x66\x00\x00'\
'\x49\x49\x2a\x00\x08\x00\x00\x00'\
'\x03\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00'\
'\x0f\x01\x02\x00\x04\x00\x00\x00\x41\x42\x43\x00'\
'\x69\x87\x04\x00\x01\x00\x00\x00\x2c\x00\x00\x00'\
'\x00\x00\x00\x00'\
'\x02\x00\x03\x90\x02\x00\x14\x00\x00\x00\x4a\x00\x00\x00'\
'\x9a\x82\x05\x00\x01\x00\x00\x00\x5e\x00\x00\x00'\
'\x00\x00\x00\x00'\
'2010:08:15 09:30:00\x00\x01\x00\x00\x00\xfa\x00\x00\x00'\
'\xff\xc0\x00\x0b\x08\x00\x0c\x00\x10\x01\x01\x11\x00\xff\xd9' > "$dir/e.jpg"
          convert -size 16x12 gradient:red-blue "$dir/plain.jpg"
          # The head of each real photo: its Exif block lies in the first
          # 64 KiB, which is all the reader looks at in a fuzz run.
          local n=0
          for photo in "${photos[@]}"; do
            [ -f "$photo" ] || continue
            n=$((n + 1))
            head -c 65536 "$photo" > "$dir/real$n.jpg"
          done ;;
  esac
}

failed=()
for t in "${targets[@]}"; do
  sources=("${decoders[@]}")
  [ "$t" = exif ] && sources=("${exif[@]}" "${decoders[@]}" "${newer[@]:0:5}")
  case $t in
    heif|webp|tiff|jxl) sources=("${newer[@]}") ;;
    taglib) sources=("${taglib[@]}") ;;
    xmp) sources=("${xmp[@]}") ;;
  esac
  echo "== building fuzz_$t"
  if ! "$CXX" "${flags[@]}" "fuzz/fuzz_$t.cpp" "${sources[@]}" "${libs[@]}" -o "$out/fuzz_$t"; then
    echo "== fuzz_$t does not build"
    failed+=("$t")
    continue
  fi
  corpus=$out/corpus/$t
  [ -d "$corpus" ] || seed "$t" "$corpus"
  # Inputs that once failed stay in the corpus.
  [ -d "fuzz/regressions/$t" ] && cp fuzz/regressions/"$t"/* "$corpus/"
  findings=$out/findings/$t
  mkdir -p "$findings"
  echo "== running fuzz_$t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$out/fuzz_$t" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" 2>&1 | tail -n 15 || true
  # A finding stops that target's run; the others still run.
  ls "$findings" | sed "s|^|finding: $findings/|"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "targets that did not build: ${failed[*]}"
  exit 1
fi
