#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Brinmora
# needs. Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  # toolchain and build
  build-essential cmake ninja-build pkg-config git
  # Qt 6 (widgets, D-Bus, platform plugins for X11 and offscreen, translations)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  # running natively under Wayland (Qt's wayland platform plugin), and a
  # headless compositor to check that start
  qt6-wayland weston
  # the display's OpenGL drawing (Qt's OpenGL widget), and Mesa's OpenGL
  # drivers, whose software renderer the display's OpenGL check runs on
  libqt6opengl6-dev libgl1-mesa-dri libglx-mesa0
  # the SVG program icon (Qt's SVG image and icon plugins)
  libqt6svg6
  # image codecs
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libgif-dev
  # the newer picture formats: HEIC/HEIF and AVIF (libheif with its HEVC and
  # AV1 decoders), WebP, TIFF, JPEG XL; tags and covers of FLAC, M4A, Ogg, Opus
  libheif-dev libde265-0 libdav1d6 libwebp-dev libtiff-dev libjxl-dev libtag1-dev
  # music: GStreamer playbin with the codecs for MP3, WAV, MIDI and WMA.
  # MIDI is decoded by fluiddec (midiparse + fluidsynth, in plugins-bad), which
  # finds the General MIDI sound font in /usr/share/sounds/sf2/.
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav timgm6mb-soundfont
  # Japanese user-interface font
  fonts-ipafont-gothic
  # tests, benchmarks, fuzzing, looking at the windows
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick dbus-x11 xdotool
  # the newer formats' encoders and reference decoders (test files, benchmarks)
  libheif-examples webp libjxl-tools libavif-bin ffmpeg
  # finding faces in photos (OpenCV's object detection with its cascade
  # files), and writing XMP face regions into test photos
  libopencv-objdetect-dev opencv-data exiv2
  # real camera photos with Exif, the fuzzers' starting corpus
  mate-backgrounds
  # the accessibility bus and its Python client, for driving and probing the real windows
  at-spi2-core python3-pyatspi
  # the phone remote page: Qt's HTTP server and QR codes of its address
  qt6-httpserver-dev libqrencode-dev
  # (the HTTP server's CMake package needs the WebSockets one, which Debian does not pull in)
  qt6-websockets-dev
  # driving the remote page in a real headless browser
  chromium chromium-driver python3-selenium
  # the latency probe's stand-in for a phone polling the page
  curl
  # checking the desktop entry
  desktop-file-utils
  # writing a finished CD folder to a disc image (the CD end-to-end test)
  xorriso
  # the Debian package: dependencies from dpkg-shlibdeps (which CPack finds
  # through `file`), the PNG icons drawn from the SVG, lintian's checks, and
  # the minimal Debian root the CD folder is played in
  dpkg-dev file librsvg2-bin lintian debootstrap
)

# A photo of a face for the face-finding test: NASA's portrait of an
# astronaut, which Debian ships as scikit-image's sample data. Only that one
# file is taken from the package; installing it would bring some fifty
# packages of scientific Python along.
FACE_PHOTO=/usr/local/share/brinmora-test-photos/astronaut.png
if [ ! -f "$FACE_PHOTO" ]; then
  SUDO_PHOTO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO_PHOTO="sudo"; fi
  photo_tmp=$(mktemp -d)
  if (cd "$photo_tmp" && apt-get download -q python3-skimage >/dev/null 2>&1 ||
      { $SUDO_PHOTO apt-get update -q >/dev/null && apt-get download -q python3-skimage >/dev/null; }); then
    dpkg-deb --fsys-tarfile "$photo_tmp"/python3-skimage_*.deb |
      tar -x -C "$photo_tmp" ./usr/lib/python3/dist-packages/skimage/data/astronaut.png
    $SUDO_PHOTO install -D -m 644 "$photo_tmp/usr/lib/python3/dist-packages/skimage/data/astronaut.png" "$FACE_PHOTO"
  else
    echo "setup: could not fetch the face photo; the face-finding test will be skipped"
  fi
  rm -rf "$photo_tmp"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
