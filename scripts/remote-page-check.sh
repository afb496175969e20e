#!/usr/bin/env bash
# The phone remote page against the real program on 127.0.0.1, in Debian's
# headless chromium (chromedriver, python3-selenium): the page loads, its
# next button advances the show (the screen changes), the volume slider
# changes the volume, the picture follows the slide. Then the hostile
# table, each case refused or survived with the show still advancing: no
# token, a wrong token, the previous start's token, path traversal (plain
# and encoded), a 10 MB request, 200 connections at once, a command storm.
# Leaves the browser's screenshot in $REMOTE_PAGE_SCREENSHOT if set.
#
# Usage: scripts/remote-page-check.sh [program]   (default build/bin/brinmora)
# Exits 77 (skipped) when chromium or its driver is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRINMORA_PAGE_INNER:-}" ]; then
  if ! command -v chromium > /dev/null || ! command -v chromedriver > /dev/null ||
    ! /usr/bin/python3 -c 'import selenium' 2> /dev/null; then
    echo "remote-page-check: skipped: chromium, chromium-driver or python3-selenium is missing (scripts/setup.sh)"
    exit 77
  fi
  bin=$(realpath "${1:-build/bin/brinmora}")
  export BRINMORA_PAGE_INNER=1 BRINMORA_PAGE_BIN="$bin"
  exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$0"
fi

work=$(mktemp -d)
trap 'kill -TERM "${program:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
bin=$BRINMORA_PAGE_BIN interval=3 remote_page=1
source scripts/remote-fixture.sh
make_remote_fixture
export BRINMORA_REMOTE_LOOPBACK=1

# Starts the program and waits for the address it tells on standard output.
start_program() {
  : > "$work/run.log"
  QT_QPA_PLATFORM=xcb "$work/brinmora" > "$work/run.log" 2>&1 &
  program=$!
  for _ in $(seq 300); do
    url=$(sed -n 's/^remote page: //p' "$work/run.log" | head -n 1)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "the program told no address"; cat "$work/run.log"; return 1
}
stop_program() {
  # Closed once its show plays: a close in the middle of the start is not
  # what this checks.
  for _ in $(seq 300); do
    curl -s --max-time 2 "${url}state" | grep -q '"state":"Playing"' && break
    sleep 0.1
  done
  gdbus call --session --timeout 5 --dest org.mpris.MediaPlayer2.brinmora --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Quit > /dev/null || echo "the program did not take Quit"
  for _ in $(seq 200); do
    kill -0 "$program" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$program" 2> /dev/null; then
    echo "FAIL the program did not close on Quit within 20 s"; cat "$work/run.log"; exit 1
  fi
  wait "$program" || true
}

echo "first start: its token is kept to be tried later"
start_program
previous_url=$url
stop_program
start_program
[ "$url" != "$previous_url" ] || { echo "FAIL the token did not change between starts"; exit 1; }
export BRINMORA_PAGE_URL="$url" BRINMORA_PAGE_PREVIOUS_URL="$previous_url"

/usr/bin/python3 - <<'PY'
import hashlib, http.client, json, os, socket, subprocess, sys, time, urllib.parse
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

url = os.environ["BRINMORA_PAGE_URL"]
previous = os.environ["BRINMORA_PAGE_PREVIOUS_URL"]
parts = urllib.parse.urlsplit(url)
host, port, base = parts.hostname, parts.port, parts.path       # base: "/TOKEN/"
old_base = urllib.parse.urlsplit(previous).path
failures = []

def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)

def request(method, path, body=None, timeout=10):
    c = http.client.HTTPConnection(host, port, timeout=timeout)
    try:
        c.request(method, path, body=body)
        r = c.getresponse()
        return r.status, r.read()
    finally:
        c.close()

def state():
    return json.loads(request("GET", base + "state")[1])

def answered_state(seconds=10):
    """The state once the server answers again after a burst (429 before)."""
    end = time.monotonic() + seconds
    while True:
        try:
            return state()
        except ValueError:
            if time.monotonic() > end:
                raise
            time.sleep(0.2)

def screen():
    return hashlib.sha1(subprocess.run(["import", "-window", "root", "-gravity", "center", "-crop", "8x8+0+0",
                                        "+repage", "rgb:-"], capture_output=True, check=True).stdout).hexdigest()

def until(what, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if what():
                return True
        except Exception:
            pass
        time.sleep(0.1)
    return False

def advancing(what):
    """The slide timer (3 s) still moves the show on after a hostile case."""
    first = answered_state()["picture"]
    check(until(lambda: state()["picture"] != first, 10), what + "; the show still advances")

check(until(lambda: state()["state"] == "Playing", 30), "the show plays")

options = Options()
for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=412,915", "--disable-dev-shm-usage"):
    options.add_argument(a)
options.binary_location = "/usr/bin/chromium"
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    browser.get(url)
    check(browser.title == "Brinmora リモコン", "the page loads (title %r)" % browser.title)
    for id in ("previous", "playpause", "next", "stop", "volume"):
        element = browser.find_element(By.ID, id)
        check(bool(element.get_attribute("aria-label")), "#%s has an accessible name" % id)
    check(until(lambda: browser.execute_script(
        "const i=document.getElementById('picture');return i.complete&&i.naturalWidth>0&&i.naturalWidth<=640"), 15),
        "the slide's picture is shown, at most 640 px wide")
    check(until(lambda: "朝の歌" in browser.find_element(By.ID, "song").text, 10),
          "the song label names the song (%r)" % browser.find_element(By.ID, "song").text)

    browser.find_element(By.ID, "playpause").click()
    check(until(lambda: state()["state"] == "Paused", 10), "play/pause pauses the show")
    time.sleep(1.5)
    picture_src = browser.find_element(By.ID, "picture").get_attribute("src")
    before, before_picture = screen(), state()["picture"]
    browser.find_element(By.ID, "next").click()
    check(until(lambda: state()["picture"] != before_picture, 10), "next steps to the next picture")
    time.sleep(1)
    check(screen() != before, "next changes the screen")
    check(until(lambda: browser.find_element(By.ID, "picture").get_attribute("src") != picture_src, 10),
          "the page's picture follows the slide")

    browser.execute_script("const v=document.getElementById('volume');v.value=65;"
                           "v.dispatchEvent(new Event('input'));")
    check(until(lambda: state()["volume"] == 65, 10), "the volume slider sets the volume (%r)" % state()["volume"])
    shot = os.environ.get("REMOTE_PAGE_SCREENSHOT")
    if shot:
        browser.save_screenshot(shot)
    browser.find_element(By.ID, "playpause").click()
    check(until(lambda: state()["state"] == "Playing", 10), "play/pause resumes the show")
finally:
    browser.quit()

# The hostile table.
status, _ = request("GET", "/")
check(status == 403, "no token: GET / is 403 (%d)" % status)
status, _ = request("POST", "/command/next")
check(status == 403, "no token: POST /command/next is 403 (%d)" % status)
status, _ = request("POST", "/AAAAAAAAAAAAAAAAAAAAAAAA/command/stop")
check(status == 403 and state()["state"] == "Playing", "wrong token: 403 and the show goes on (%d)" % status)
status, _ = request("POST", old_base + "command/stop")
check(status == 403 and state()["state"] == "Playing", "the previous start's token: 403 (%d)" % status)
for path in ("/../../etc/passwd", base + "../../etc/passwd", base + "%2e%2e/%2e%2e/etc/passwd",
             base + "..%2f..%2fetc%2fpasswd", "/%2e%2e/" + base.strip("/") + "/state"):
    status, body = request("GET", path)
    check(status in (403, 404) and b"root:" not in body, "traversal %s: %d" % (path, status))
advancing("no token, wrong and old tokens, traversal")

# 10 MB: the server closes the connection long before it is all sent.
s = socket.create_connection((host, port))
s.sendall(("POST %scommand/next HTTP/1.1\r\nHost: x\r\nContent-Length: 10485760\r\n\r\n" % base).encode())
sent, refused = 0, False
chunk = b"x" * 65536
try:
    while sent < 10485760:
        s.sendall(chunk)
        sent += len(chunk)
except (BrokenPipeError, ConnectionResetError):
    refused = True
s.close()
check(refused and sent < 10485760, "a 10 MB request: the connection is closed after %d bytes" % sent)
advancing("after the 10 MB request")

# 200 connections at once.
held = []
for _ in range(200):
    try:
        held.append(socket.create_connection((host, port), timeout=5))
    except OSError:
        pass
status, _ = request("GET", base + "state")
check(status == 200, "a request still gets its answer while 200 are held (%d)" % status)
time.sleep(2)
closed = 0
for c in held:
    c.setblocking(False)
    try:
        closed += c.recv(1) == b""
    except BlockingIOError:
        pass
    except OSError:
        closed += 1
print("     200 connections at once: %d of %d already closed by the server after 2 s" % (closed, len(held)))
for c in held:
    c.close()
advancing("after 200 connections")

# A command storm: 400 presses of "next" as fast as they go.
codes = {}
conn = http.client.HTTPConnection(host, port, timeout=10)
start = time.monotonic()
for _ in range(400):
    try:
        conn.request("POST", base + "command/next")
        r = conn.getresponse()
        r.read()
        codes[r.status] = codes.get(r.status, 0) + 1
    except (http.client.HTTPException, OSError):
        conn.close()
        conn = http.client.HTTPConnection(host, port, timeout=10)
        codes["reset"] = codes.get("reset", 0) + 1
conn.close()
check(codes.get(429, 0) > 300, "a storm of 400 commands in %.1f s: %r" % (time.monotonic() - start, codes))
advancing("after the command storm")
if failures:
    sys.exit(1)
PY
stop_program
