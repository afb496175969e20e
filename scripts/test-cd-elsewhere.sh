#!/usr/bin/env bash
# Plays a CD folder in a minimal Debian 12 root that has neither Qt nor
# GStreamer nor any font: `debootstrap --variant=minbase bookworm` plus only
# the X11 and GL client libraries every desktop has. The CD folder is made by
# the CD-making code with the runtime it carries (the CdBundleEndToEnd test
# of test_app), mounted at /cd in the root, called a CD through
# BRINMORA_MOUNTINFO, and started under the host's Xvfb; the slideshow must
# reach its red picture with its labels. The same folder without its lib/
# shows what a bare copy lacks there.
#
#   bash scripts/test-cd-elsewhere.sh [BUILD-FOLDER]   (default: build)
#
# Needs root (debootstrap, chroot, mounts) and Debian's mirror; the root is
# kept in $BRINMORA_MINROOT (default /var/tmp/brinmora-minroot) for the next
# run. Screenshots go to $BRINMORA_SHOTS (default: a temporary folder).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
if [ "$(id -u)" -ne 0 ]; then
  echo "test-cd-elsewhere: skipped (needs root)"
  exit 0
fi
minroot=${BRINMORA_MINROOT:-/var/tmp/brinmora-minroot}
shots=${BRINMORA_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
# The display and GL client libraries a desktop always has (the CD does not
# carry them).
desktop_base=(libx11-6 libx11-xcb1 libxcb1 libxcb-cursor0 libxcb-glx0 libxcb-icccm4 libxcb-image0
  libxcb-keysyms1 libxcb-randr0 libxcb-render-util0 libxcb-render0 libxcb-shape0 libxcb-shm0
  libxcb-sync1 libxcb-xfixes0 libxcb-xinerama0 libxcb-xinput0 libxcb-xkb1 libxcb-util1
  libxkbcommon0 libxkbcommon-x11-0 libxext6 libxrender1 libxi6 libgl1 libegl1 libglx0 libopengl0
  libxcursor1 libxrandr2 libxss1 libxfixes3 libxcb-dri3-0 libvulkan1
  libwayland-client0 libwayland-cursor0 libwayland-egl1 libdrm2 libgbm1)

if [ ! -x "$minroot/bin/sh" ]; then
  command -v debootstrap >/dev/null || bash "$source_dir/scripts/setup.sh"
  debootstrap --variant=minbase bookworm "$minroot" http://deb.debian.org/debian >/dev/null
  cp /etc/resolv.conf "$minroot/etc/resolv.conf" 2>/dev/null || true
  chroot "$minroot" apt-get update -q >/dev/null
fi
missing=()
for p in "${desktop_base[@]}"; do
  chroot "$minroot" dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  chroot "$minroot" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
for p in libqt6core6 libgstreamer1.0-0 fontconfig fonts-ipafont-gothic; do
  if chroot "$minroot" dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    echo "test-cd-elsewhere: $p is installed in $minroot; the root must not have it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The CD folder, made by the CD-making code.
BRINMORA_KEEP_CD_FOLDER="$work" QT_QPA_PLATFORM=offscreen \
  "$build/bin/test_app" --gtest_filter='CdBundleEndToEnd.*' >"$work/make.log" 2>&1 ||
  { cat "$work/make.log" >&2; exit 1; }
cd_folder="$work/cd/CD"
rm -f "$work/cd/Work.ini"  # a disc holds the CD folder alone
echo "carried runtime: $(du -sh "$cd_folder/lib" | cut -f1) in lib/, $(du -sh "$cd_folder/share" | cut -f1) in share/," \
  "$(find "$cd_folder/lib" -maxdepth 1 -name '*.so*' | wc -l) libraries"

mkdir -p "$minroot/cd" "$minroot/proc" "$minroot/tmp" "$minroot/dev"
mount --bind "$cd_folder" "$minroot/cd"; mounted=("$minroot/cd" "${mounted[@]}")
mount -o remount,bind,ro "$minroot/cd" 2>/dev/null || true
mount -t proc proc "$minroot/proc"; mounted=("$minroot/proc" "${mounted[@]}")
mount --bind /dev "$minroot/dev"; mounted=("$minroot/dev" "${mounted[@]}")
printf '1 0 8:1 / / rw - ext4 /dev/root rw\n2 1 11:0 / /cd ro - iso9660 /dev/sr0 ro\n' > "$minroot/cd-mountinfo"

# The host's Xvfb; X clients reach it through its abstract socket, which a
# chroot shares.
display_fd="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_fd" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$display_fd" ] && break; sleep 0.1; done
display=":$(cat "$display_fd")"
mkdir -p "$minroot/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$minroot/tmp/.X11-unix"; mounted=("$minroot/tmp/.X11-unix" "${mounted[@]}")

run_in_root() {  # program-folder seconds screenshot
  local folder=$1 seconds=$2 shot=$3
  chroot "$minroot" env -i HOME=/root PATH=/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8 \
    BRINMORA_MOUNTINFO=/cd-mountinfo QT_QPA_PLATFORM=xcb "$folder/brinmora" /autostart red \
    >"$work/run.log" 2>&1 &
  local pid=$!
  sleep "$seconds"
  DISPLAY=$display import -window root "$shot" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Without its runtime the copy does not even start there.
mkdir -p "$minroot/bare"
cp "$cd_folder/brinmora" "$minroot/bare/"
run_in_root /bare 3 "$shots/bare.png"
echo "without lib/: $(head -c 300 "$work/run.log" | tr '\n' ' ')"
rm -rf "$minroot/bare"

# With it the slideshow plays: the red picture lies across the centre, the
# labels are drawn (in the carried Japanese font) below it.
run_in_root /cd 12 "$shots/cd.png"
centre=$(convert "$shots/cd.png" -format '%[pixel:p{512,384}]' info:)
# The labels sit in the bottom corners, on the plain background.
label_colours=$(convert "$shots/cd.png" -crop 1024x70+0+698 +repage -format '%k' info:)
echo "with lib/: centre $centre; program said: $(head -c 300 "$work/run.log" | tr '\n' ' ')"
echo "screenshots: $shots/bare.png $shots/cd.png"
case "$centre" in
  *red*|*"255,0,0"*) ;;
  *) echo "test-cd-elsewhere: the slideshow did not reach its picture" >&2; exit 1 ;;
esac
[ "$label_colours" -gt 8 ] || { echo "test-cd-elsewhere: no labels drawn" >&2; exit 1; }
echo "test-cd-elsewhere: the CD folder played in a minimal root"
