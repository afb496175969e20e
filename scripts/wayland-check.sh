#!/usr/bin/env bash
# Runs Brinmora under Wayland without X: a headless weston (no X server, no
# DISPLAY, QT_QPA_PLATFORM unset, WAYLAND_DISPLAY set) with one 3840 x 2160
# output at scale 2 (1920 x 1080 logical). Checks that
#   - the display window tests pass there: the window goes full screen over
#     the output and the frames it presents are the output's device size,
#     reaching the window pixel for pixel;
#   - the program itself starts a slideshow there, keeps running, and ends
#     with the normal close sequence on SIGTERM.
# Usage: scripts/wayland-check.sh [PROGRAM-FOLDER]   (default build/bin, which
# holds brinmora and test_ui). Exits with 0 when every check passed.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(cd "${1:-build/bin}" && pwd)
runtime=$(mktemp -d)
chmod 700 "$runtime"
work=$(mktemp -d)
weston_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill -TERM "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then kill -TERM "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$runtime" "$work"
}
trap cleanup EXIT

socket=brinmora-wayland
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --no-config --idle-time=0 \
  --width=1920 --height=1080 --scale=2 > "$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "wayland-check: weston did not start"; cat "$work/weston.log"; exit 1
fi

# The environment of a Wayland session without X (a command prefix: env
# replaces itself with the program, so a background job's pid is the program's).
wayland=(env -u DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland QT_LOGGING_RULES=qt.qpa.plugin=true)

if ! "${wayland[@]}" "$bin/test_ui" --gtest_filter='DeviceScaleTest.*:TfrmDisplayTest.*' \
  > "$work/tests.log" 2>&1; then
  echo "wayland-check: the display window tests failed"; cat "$work/tests.log"; exit 1
fi
if ! grep -q 'Successfully loaded Qt platform plugin "wayland"' "$work/tests.log"; then
  echo "wayland-check: the tests did not run on Wayland"; cat "$work/tests.log"; exit 1
fi
grep -E '^\[  (PASSED|FAILED) ' "$work/tests.log"

# The program on a slideshow of one photo: it must start and keep playing.
name="Wayland"
mkdir -p "$work/program/SlideShow/$name" "$work/photos"
cp "$bin/brinmora" "$work/program/"
convert -size 800x600 gradient:navy-orange "$work/photos/a.png"
printf '"%s",1\r\n' "$work/photos" > "$work/program/SlideShow/$name/DIR.dat"
: > "$work/program/SlideShow/$name/BGM.dat"
# A short interval and no effects: several slides in the time given, and a
# quick answer to the end signal (an animation runs to its end first).
printf '[Option]\r\nInterval=1\r\nImgEffect=なし\r\nSlideEffect=なし\r\n' | iconv -f UTF-8 -t CP932 \
  > "$work/program/SlideShow/$name/Slide.ini"
printf '%s\r\n' "$name" > "$work/program/SlideShow/SlideShow.dat"
"${wayland[@]}" "$work/program/brinmora" /autostart "$name" > "$work/run.log" 2>&1 &
program_pid=$!
sleep 8
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "wayland-check: the program ended early"; cat "$work/run.log"; exit 1
fi
kill -TERM "$program_pid"
status=0
# The close sequence runs once the slide in hand is on screen.
wait "$program_pid" || status=$?
program_pid=""
if [ "$status" -ne 0 ]; then
  echo "wayland-check: the program ended with $status"; cat "$work/run.log"; exit 1
fi
if ! grep -q 'Successfully loaded Qt platform plugin "wayland"' "$work/run.log"; then
  echo "wayland-check: the program did not run on Wayland"; cat "$work/run.log"; exit 1
fi
echo "wayland-check: passed"
