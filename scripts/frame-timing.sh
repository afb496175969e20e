#!/usr/bin/env bash
# How evenly do moving photos reach the screen? Plays a slideshow of real
# camera photos with the pan and zoom on, full screen under Xvfb, for a
# minute, with the program's frame log on (BRINMORA_FRAME_LOG), and prints
# the times between presented frames: for all frames, for motion frames only
# (both ends of the interval a motion frame of the same slide) and for the
# slide changes (the intervals that end on or start from a transition's frame
# or a slide's first frame: the work of the change and the transition's own
# pacing, a different kind of interval). It also shows whether each slide was
# decoded ahead or at its turn, what each slide's turn spent its time on, and
# whether motion intervals next to a slide change are longer than the rest.
#
# Usage: scripts/frame-timing.sh [photo-folder] [seconds]
#   photo-folder  JPEGs to play; by default Debian's mate-backgrounds photos
#                 (with FRAME_PAIR=1 some are turned upright, two by two, so
#                 that pairs occur)
#   seconds       how long to measure (default 60), after the first slide
# Environment:
#   BRINMORA_BIN      the program (default build/bin/brinmora)
#   FRAME_SCREEN      the screen, default 1920x1080 (3840x2160 for 4K)
#   FRAME_KENBURNS    0, 1 (gentle, the default) or 2 (lively)
#   FRAME_BACKDROP    1: the blurred backdrop
#   FRAME_PAIR        1: upright photos in pairs
#   FRAME_INTERVAL    seconds per slide (default 5)
#   FRAME_TRANSITION  the transition selector's text (default クロスフェード)
#   FRAME_FILTER      the filter selector's text (default なし)
#   FRAME_LOG         keep the raw frame log in this file
# Needs xvfb and imagemagick (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRINMORA_FRAME_INNER:-}" ]; then
  photos=${1:-}
  if [ -z "$photos" ]; then
    photos=$PWD/build/frame-timing-photos-pair${FRAME_PAIR:-0}
    if [ ! -f "$photos/.complete" ]; then
      rm -rf "$photos"
      mkdir -p "$photos"
      mapfile -t mate < <(find /usr/share/backgrounds/mate -name '*.jpg' | sort)
      [ "${#mate[@]}" -gt 0 ] || { echo "frame-timing: install mate-backgrounds (scripts/setup.sh)" >&2; exit 1; }
      i=0
      for p in "${mate[@]}"; do
        out=$(printf '%s/%02d.jpg' "$photos" "$i")
        # With pairs: landscape, portrait, portrait, landscape, ... The turned
        # copies keep their camera's Exif.
        if [ "${FRAME_PAIR:-0}" = 1 ] && [ $((i % 3)) != 0 ]; then
          convert "$p" -rotate 90 -quality 92 "$out"
        else
          cp "$p" "$out"
        fi
        i=$((i + 1))
      done
      touch "$photos/.complete"
    fi
  fi
  photos=$(cd "$photos" && pwd)
  bin=$(realpath "${BRINMORA_BIN:-build/bin/brinmora}")
  screen=${FRAME_SCREEN:-1920x1080}
  export BRINMORA_FRAME_INNER=1 BRINMORA_FRAME_PHOTOS="$photos" BRINMORA_FRAME_BIN="$bin"
  export BRINMORA_FRAME_SECONDS=${2:-60}
  exec xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0"
fi

# Inside the X server.
work=$(mktemp -d)
trap 'kill -TERM "${program:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
name="フレーム測定"
cp "$BRINMORA_FRAME_BIN" "$work/brinmora"
mkdir -p "$work/SlideShow/$name"
printf '"%s",1\r\n' "$BRINMORA_FRAME_PHOTOS" | iconv -f UTF-8 -t CP932 > "$work/SlideShow/$name/DIR.dat"
: > "$work/SlideShow/$name/BGM.dat"
{
  printf '[Option]\r\nInterval=%s\r\nImgEffect=%s\r\nSlideEffect=%s\r\n' \
    "${FRAME_INTERVAL:-5}" "${FRAME_FILTER:-なし}" "${FRAME_TRANSITION:-クロスフェード}"
  printf '[Motion]\r\nKenBurns=%s\r\nPortraitPair=%s\r\nBackdrop=%s\r\n' \
    "${FRAME_KENBURNS:-1}" "${FRAME_PAIR:-0}" "${FRAME_BACKDROP:-0}"
} | iconv -f UTF-8 -t CP932 > "$work/SlideShow/$name/Slide.ini"
printf '%s\r\n' "$name" | iconv -f UTF-8 -t CP932 > "$work/SlideShow/SlideShow.dat"

log=$work/frames.log
BRINMORA_FRAME_LOG=$log QT_QPA_PLATFORM=xcb "$work/brinmora" /autostart "$name" > "$work/run.log" 2>&1 &
program=$!
# The measurement starts with the first presented frame, a few seconds in.
sleep $((BRINMORA_FRAME_SECONDS + 8))
kill -TERM "$program"
wait "$program" || true
program=
[ -s "$log" ] || { echo "frame-timing: the program wrote no frame log" >&2; cat "$work/run.log" >&2; exit 1; }
[ -n "${FRAME_LOG:-}" ] && cp "$log" "$FRAME_LOG"
echo "screen $(xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p'), photos $BRINMORA_FRAME_PHOTOS"
echo "options: KenBurns=${FRAME_KENBURNS:-1} PortraitPair=${FRAME_PAIR:-0} Backdrop=${FRAME_BACKDROP:-0}," \
  "interval ${FRAME_INTERVAL:-5} s, transition ${FRAME_TRANSITION:-クロスフェード}, filter ${FRAME_FILTER:-なし}"

python3 - "$log" "$BRINMORA_FRAME_SECONDS" <<'EOF'
import sys
from collections import defaultdict

frames, steps = [], []
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == "frame":
        frames.append((float(f[1]), f[2]))
    elif f[0] == "step":
        steps.append((float(f[1]), float(f[2]), f[3]))
    elif f[0] == "dropped":
        print(f"warning: {f[1]} events did not fit the log")
seconds = float(sys.argv[2])

# From the first slide's first frame, the measured seconds.
start = frames[0][0]
frames = [fr for fr in frames if fr[0] <= start + seconds * 1000]
end = frames[-1][0]
if end - start < seconds * 1000 * 0.95:
    print(f"warning: only {(end - start) / 1000:.1f} s of frames were logged")
steps = [s for s in steps if start <= s[0] <= end]

def pct(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p / 100.0 * len(v)))] if v else float("nan")

def row(label, values, span_ms=None):
    if not values:
        print(f"{label:<34} none")
        return
    med, p99 = pct(values, 50), pct(values, 99)
    over = sum(1 for v in values if v > 1000 / 30) / len(values) * 100
    fps = f"{len(values) / (span_ms / 1000):6.1f}" if span_ms else "     -"
    print(f"{label:<34} {len(values):6d} {fps} {med:7.1f} {p99:7.1f} {max(values):7.1f} {p99 / med:6.2f} {over:7.1f} %")

intervals = [(frames[i][0] - frames[i - 1][0], frames[i - 1][1], frames[i][1], frames[i][0])
             for i in range(1, len(frames))]
motion = [d for d, a, b, _ in intervals if a == "motion" and b == "motion"]
change = [d for d, a, b, _ in intervals if not (a == "motion" and b == "motion")]
into_motion = [d for d, a, b, _ in intervals if a != "motion" and b == "motion"]
out_of_motion = [d for d, a, b, _ in intervals if a == "motion" and b != "motion"]
transition = [d for d, a, b, _ in intervals if a == "transition" and b == "transition"]
motion_time = sum(motion)

print(f"presented frames: {len(frames)} over {(end - start) / 1000:.1f} s "
      f"({sum(1 for f in frames if f[1] == 'motion')} motion, "
      f"{sum(1 for f in frames if f[1] == 'transition')} transition, "
      f"{sum(1 for f in frames if f[1] == 'slide')} slide)")
print(f"{'intervals (ms)':<34} {'count':>6} {'fps':>6} {'median':>7} {'p99':>7} {'max':>7} {'p99/med':>6} {'>33.3ms':>9}")
row("all frames", [d for d, *_ in intervals], end - start)
row("motion frames only", motion, motion_time)
row("slide changes (not motion-motion)", change)
row("  transition frames", transition)
row("  last motion frame -> change", out_of_motion)
row("  change -> first motion frame", into_motion)

# Motion intervals within a second of a slide change (before its turn began
# or after the slide's motion started) against the others: a slide decoded
# at its turn, or work done at the change, would lengthen these.
turns = [s[0] for s in steps if s[2] == "show-slide"]
starts = [t for d, a, b, t in intervals if a != "motion" and b == "motion"]
near, far = [], []
for d, a, b, t in intervals:
    if a != "motion" or b != "motion":
        continue
    close = any(0 <= u - t < 1000 for u in turns) or any(0 <= t - s < 1000 for s in starts)
    (near if close else far).append(d)
row("motion within 1 s of a change", near)
row("motion elsewhere", far)

print()
ahead = sum(1 for s in steps if s[2] == "decoded-ahead")
at_turn = sum(1 for s in steps if s[2] == "decode-at-turn")
waits = [s[1] for s in steps if s[2] == "wait-for-ahead"]
print(f"slides shown: {len(turns)}; decoded ahead {ahead}, decoded at their turn {at_turn}; "
      f"waited for a decode still running: {len(waits)} times"
      + (f", longest {max(waits):.1f} ms" if waits else ""))
by_name = defaultdict(list)
for s in steps:
    by_name[s[2]].append(s[1])
print(f"{'steps of a slide turn (ms)':<34} {'count':>6} {'median':>7} {'max':>7}")
order = ["show-slide", "wait-for-ahead", "decode-at-turn", "pair-decode", "fit", "motion-source", "faces",
         "motion-filter", "backdrop", "first-frame", "transition", "motion-draw"]
for name in order + sorted(set(by_name) - set(order)):
    if name in by_name and name != "decoded-ahead":
        v = by_name[name]
        print(f"{name:<34} {len(v):6d} {pct(v, 50):7.1f} {max(v):7.1f}")

# The longest motion intervals and what overlapped them.
print("longest motion intervals:")
for d, a, b, t in sorted((x for x in intervals if x[1] == "motion" and x[2] == "motion"), reverse=True)[:5]:
    during = sorted({s[2] for s in steps if s[0] < t and s[0] + s[1] > t - d and s[2] != "motion-draw"})
    print(f"  {d:6.1f} ms ending at {(t - start) / 1000:6.2f} s" + (f" (during {', '.join(during)})" if during else ""))
EOF
