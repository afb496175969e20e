#!/usr/bin/env bash
# Installs the Debian package with apt and runs the installed program as an
# ordinary user under Xvfb: the first start makes ~/.local/share/brinmora, a
# slideshow put there is kept across starts, `brinmora FOLDER` plays that
# folder full screen, and nothing is written below /usr. Needs root (apt,
# useradd); as another user it says so and exits 0. Not part of the ctest
# suite: building the package takes minutes.
#
#   bash scripts/test-package.sh [PACKAGE.deb]   (default: build it)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: skipped (needs root for apt and useradd)"
  exit 0
fi
work=$(mktemp -d)
user="brinmora-t$$"
was_installed=0
if dpkg-query -W -f='${Status}' brinmora 2>/dev/null | grep -q "ok installed"; then was_installed=1; fi
cleanup() {
  userdel -r "$user" >/dev/null 2>&1 || true
  rm -rf "$work"
  # The machine is left as it was found.
  if [ "$was_installed" = 0 ]; then apt-get remove -y -q brinmora >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT

deb=${1:-}
if [ -z "$deb" ]; then
  bash "$source_dir/scripts/package.sh" "$work" >/dev/null
  deb=$(ls "$work"/brinmora_*_amd64.deb)
fi
deb=$(realpath "$deb")
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
command -v brinmora >/dev/null
desktop-file-validate /usr/share/applications/brinmora.desktop
for f in /usr/share/brinmora/ReadMe.txt /usr/share/brinmora/Brinmoraヘルプ.html \
         /usr/share/icons/hicolor/scalable/apps/brinmora.svg /usr/share/man/man1/brinmora.1.gz; do
  [ -f "$f" ] || { echo "test-package: $f is missing" >&2; exit 1; }
done

useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
store="$home/.local/share/brinmora"
marker="$work/marker"
touch "$marker"
sleep 1

# Runs the installed program as the user under its own Xvfb for a few
# seconds, saves a screenshot to $2, and ends it with SIGTERM (which closes
# the main window as the user would, saving everything).
run_as_user() {
  local seconds=$1 shot=$2
  shift 2
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 800x600x24" bash -c '
      brinmora "$@" & pid=$!
      sleep '"$seconds"'
      import -window root "'"$shot"'" 2>/dev/null || true
      kill -TERM $pid; wait $pid' brinmora "$@"
}
chmod 777 "$work"

# First start: an empty store in the user's data folder.
run_as_user 6 "$work/first.png"
[ -f "$store/App.ini" ] || { echo "test-package: no $store/App.ini after the first start" >&2; exit 1; }

# A slideshow made by files is loaded from there and saved back on quitting.
mkdir -p "$store/SlideShow/trip"
printf 'trip\r\n' > "$store/SlideShow/SlideShow.dat"
printf '[SlideShow]\r\nLastSlideShowName=trip\r\n' >> "$store/App.ini"
chown -R "$user:" "$store"
run_as_user 6 "$work/second.png"
[ -f "$store/SlideShow/trip/Slide.ini" ] || { echo "test-package: the slideshow was not kept in $store" >&2; exit 1; }
grep -q '^trip' "$store/SlideShow/SlideShow.dat"

# `brinmora FOLDER` plays a folder of red pictures at once, full screen.
mkdir -p "$work/red pictures"
convert -size 640x480 xc:red "$work/red pictures/a.png"
cp "$store/SlideShow/SlideShow.dat" "$work/catalog-before"
run_as_user 8 "$work/play.png" "$work/red pictures"
centre=$(convert "$work/play.png" -format '%[pixel:p{400,300}]' info:)
case "$centre" in
  *red*|*"255,0,0"*) ;;
  *) echo "test-package: brinmora FOLDER shows $centre at the centre, not the red picture" >&2; exit 1 ;;
esac
cmp "$work/catalog-before" "$store/SlideShow/SlideShow.dat"
[ ! -e "$store/SlideShow/trip/DIR.dat" ] || ! grep -q "red pictures" "$store/SlideShow/trip/DIR.dat"

# Nothing of the user's work lands below /usr.
written=$(find /usr/bin/brinmora /usr/share/brinmora -newer "$marker" 2>/dev/null || true)
[ -z "$written" ] || { echo "test-package: written below /usr: $written" >&2; exit 1; }
found=$(find /usr \( -name App.ini -o -name SlideShow.dat \) 2>/dev/null | head -1)
[ -z "$found" ] || { echo "test-package: $found below /usr" >&2; exit 1; }
echo "test-package: installed, ran as $user, kept the work in $store, played a folder"
