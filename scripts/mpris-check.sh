#!/usr/bin/env bash
# The desktop's player controls against the real program: under Xvfb on a
# private session bus, a slideshow of three photos and a tagged song is
# played, and org.mpris.MediaPlayer2.brinmora is asked as a desktop widget
# asks it: Next changes the picture on the screen, PlayPause pauses and
# PlaybackStatus says so (with PropertiesChanged), Volume follows App.ini's
# WMPVol and is kept there at exit, Metadata names the song by its tags.
#
# Usage: scripts/mpris-check.sh [program]   (default build/bin/brinmora)
# Needs xvfb, dbus, imagemagick, ffmpeg and python3-gi (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRINMORA_MPRIS_INNER:-}" ]; then
  bin=$(realpath "${1:-build/bin/brinmora}")
  export BRINMORA_MPRIS_INNER=1 BRINMORA_MPRIS_BIN="$bin"
  exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$0"
fi

work=$(mktemp -d)
trap 'kill -TERM "${program:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
bin=$BRINMORA_MPRIS_BIN interval=60
source scripts/remote-fixture.sh
make_remote_fixture

QT_QPA_PLATFORM=xcb "$work/brinmora" > "$work/run.log" 2>&1 &
program=$!
export BRINMORA_MPRIS_WORK="$work" BRINMORA_MPRIS_PID=$program

/usr/bin/python3 - <<'PY'
import hashlib, os, subprocess, sys, time
from gi.repository import Gio, GLib

work = os.environ["BRINMORA_MPRIS_WORK"]
pid = int(os.environ["BRINMORA_MPRIS_PID"])
NAME = "org.mpris.MediaPlayer2.brinmora"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
failures = []

def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)

def call(interface, method, args=None, sig=None):
    return bus.call_sync(NAME, PATH, interface, method, args, sig and GLib.VariantType(sig),
                         Gio.DBusCallFlags.NONE, 10000, None)

def get(prop):
    return call("org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (PLAYER, prop)), "(v)").unpack()[0]

def until(what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if what():
                return True
        except GLib.Error:
            pass
        pump(0.1)
    return False

signals = []
def on_signal(connection, sender, path, interface, signal, params):
    signals.append(params.unpack())
bus.signal_subscribe(None, "org.freedesktop.DBus.Properties", "PropertiesChanged", PATH, None,
                     Gio.DBusSignalFlags.NONE, on_signal)

def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)

def screen():
    # The middle of the screen: the photo, away from the labels that change
    # on their own (the clock, the play time).
    centre = subprocess.run(["import", "-window", "root", "-gravity", "center", "-crop", "8x8+0+0", "+repage",
                             "rgb:-"], capture_output=True, check=True).stdout
    return hashlib.sha1(centre).hexdigest()

def has_owner():
    return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         GLib.Variant("(s)", (NAME,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 5000,
                         None).unpack()[0]

check(until(has_owner, 30), "the program owns " + NAME)
check(until(lambda: get("PlaybackStatus") == "Playing", 30), "PlaybackStatus is Playing after the autostart")
root = call("org.freedesktop.DBus.Properties", "GetAll", GLib.Variant("(s)", ("org.mpris.MediaPlayer2",)), "(a{sv})").unpack()[0]
check(root.get("Identity") == "Brinmora" and root.get("CanRaise") and root.get("CanQuit"), "Identity, CanRaise, CanQuit: %r" % root)
check(abs(get("Volume") - 0.40) < 1e-9, "Volume is App.ini's WMPVol 40 as 0.4 (%r)" % get("Volume"))
check(get("CanPause") and get("CanControl") and not get("CanSeek"), "CanPause, CanControl; no seeking")

def song_named():
    m = get("Metadata")
    return m.get("xesam:title") == "朝の歌" and m.get("xesam:artist") == ["試験楽団"] and m.get("xesam:album") == "試験盤"
check(until(song_named), "Metadata names the song by its tags: %r" % get("Metadata"))
check(until(lambda: get("Metadata").get("mpris:length", 0) > 100_000_000), "mpris:length is the song's length (%r)" % get("Metadata").get("mpris:length"))

pump(2)  # the first picture's transition has ended
check(get("Position") >= 1_000_000, "Position tells where the song is (%r)" % get("Position"))
check(not get("CanGoNext") and not get("CanGoPrevious"), "playing: no stepping, as → and ← do nothing then")
signals.clear()
call(PLAYER, "PlayPause")
check(until(lambda: get("PlaybackStatus") == "Paused", 10), "PlayPause pauses: PlaybackStatus is Paused")
check(until(lambda: any(s[0] == PLAYER and s[1].get("PlaybackStatus") == "Paused" for s in signals), 5),
      "PropertiesChanged tells PlaybackStatus Paused")
check(not get("CanPause") and get("CanPlay") and get("CanGoNext") and get("CanGoPrevious"),
      "paused: CanPlay, CanGoNext, CanGoPrevious, not CanPause")
pump(1)
for method in ("Next", "Previous"):
    before_url, before = get("Metadata").get("xesam:url"), screen()
    call(PLAYER, method)
    check(until(lambda: get("Metadata").get("xesam:url") != before_url, 10),
          "%s moves xesam:url on (%s -> %s)" % (method, before_url, get("Metadata").get("xesam:url")))
    pump(1)
    check(screen() != before, method + " changes the picture on the screen")
call(PLAYER, "Play")
check(until(lambda: get("PlaybackStatus") == "Playing", 10), "Play resumes")

bus.call_sync(NAME, PATH, "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", (PLAYER, "Volume", GLib.Variant("d", 0.3))), None, Gio.DBusCallFlags.NONE, 10000, None)
check(until(lambda: abs(get("Volume") - 0.3) < 1e-9, 5), "Volume set to 0.3 reads back 0.3 (%r)" % get("Volume"))

call("org.mpris.MediaPlayer2", "Quit")
def ended():
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0] == "Z"
    except FileNotFoundError:
        return True
check(until(ended, 20), "Quit closes the program")
ini = open(os.path.join(work, "App.ini"), "rb").read().decode("cp932")
check("WMPVol=30\r\n" in ini, "App.ini keeps the volume 30 at exit")
if failures:
    print(open(os.path.join(work, "run.log"), errors="replace").read())
    sys.exit(1)
PY
