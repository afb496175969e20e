#!/usr/bin/env bash
# Walks the real program's main window through the accessibility bus, as a
# screen reader sees it: the detail options folded out, every tab shown in
# turn, and every control the keyboard focus can reach must carry a name of
# its own (not empty, not the value it shows, not the name of its group).
# Then a folder row is ticked through its action and another slideshow is
# chosen through the slideshow list's selection. Prints each control with
# its name; exits non-zero on the first kind of fault.
#
# Usage: scripts/accessibility-walk.sh [program]   (default build/bin/brinmora)
# Needs xvfb, dbus, at-spi2-core and python3-pyatspi (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRINMORA_WALK_INNER:-}" ]; then
  bin=$(realpath "${1:-build/bin/brinmora}")
  export BRINMORA_WALK_INNER=1 BRINMORA_WALK_BIN="$bin"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$0"
fi

# Inside the X server and the session bus.
launcher=$(dpkg -L at-spi2-core | grep '/at-spi-bus-launcher$' | head -n 1)
"$launcher" --launch-immediately &
bus=$!
work=$(mktemp -d)
trap 'kill -TERM "${program:-}" "$bus" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

cp "$BRINMORA_WALK_BIN" "$work/brinmora"
for folder in Alps Beach; do
  mkdir -p "$work/Photos/$folder"
  convert -size 32x24 xc:steelblue "$work/Photos/$folder/a.jpg"
done
for name in 春 夏; do mkdir -p "$work/SlideShow/$name"; done
printf '%s,1\r\n%s,1\r\n' "$work/Photos/Alps" "$work/Photos/Beach" > "$work/SlideShow/春/DIR.dat"
printf '%s\r\n%s\r\n' 春 夏 | iconv -f UTF-8 -t CP932 > "$work/SlideShow/SlideShow.dat"
printf '[SlideShow]\r\nLastSlideShowName=%s\r\n' 春 | iconv -f UTF-8 -t CP932 > "$work/App.ini"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$work/brinmora" > "$work/run.log" 2>&1 &
program=$!

/usr/bin/python3 - <<'EOF'
import sys, time
import pyatspi

pyatspi.setTimeout(20000, 20000)

def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and "brinmora" in app.name.lower():
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if w is not None and w.getRole() == pyatspi.ROLE_FRAME:
                    return w
    return None

deadline = time.monotonic() + 60
window = None
while window is None:
    if time.monotonic() > deadline:
        sys.exit("accessibility-walk: the program did not appear on the accessibility bus")
    time.sleep(0.5)
    window = find_window()
time.sleep(1)

def children(obj):
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is not None:
            yield c

def walk(obj, found):
    found.append(obj)
    # Rows of lists and items of drop-downs are the lists' contents, not controls.
    if obj.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
                         pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_BAR):
        return
    for c in children(obj):
        walk(c, found)

def states(obj):
    return obj.getState()

def find(role, name):
    found = []
    walk(window, found)
    for o in found:
        if o.getRole() == role and o.name == name:
            return o
    return None

def press(obj):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)

def value_of(obj):
    role = obj.getRole()
    if role == pyatspi.ROLE_COMBO_BOX:
        for c in children(obj):
            try:
                sel = c.querySelection()
            except NotImplementedError:
                continue
            if sel.nSelectedChildren > 0:
                return sel.getSelectedChild(0).name
        return ""
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""

option = None
found = []
walk(window, found)
for o in found:
    if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and "詳細オプション" in (o.name or ""):
        option = o
if option is None:
    sys.exit("accessibility-walk: no 詳細オプション button")
if "▼" in option.name:
    press(option)
    time.sleep(1)

tabs = None
found = []
walk(window, found)
for o in found:
    if o.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
        tabs = o
if tabs is None:
    sys.exit("accessibility-walk: the detail tabs are not on the bus")

def show_tab(index):
    tab = tabs.getChildAtIndex(index)
    try:
        action = tab.queryAction()
        action.doAction(0)
    except NotImplementedError:
        tabs.querySelection().selectChild(index)
    time.sleep(0.5)

problems = []
seen = set()
groups = {"基本オプション", "詳細オプション"}
for t in range(tabs.childCount):
    tab = tabs.getChildAtIndex(t)
    if tab is None or not states(tab).contains(pyatspi.STATE_SHOWING):
        continue
    show_tab(t)
    found = []
    walk(window, found)
    for o in found:
        s = states(o)
        if not (s.contains(pyatspi.STATE_FOCUSABLE) and s.contains(pyatspi.STATE_SHOWING)):
            continue
        if o.getRole() in (pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU):
            continue
        name = (o.name or "").strip()
        value = (value_of(o) or "").strip()
        key = (o.getRoleName(), name, o.path if hasattr(o, "path") else id(o))
        label = f"{o.getRoleName()} '{name}'"
        if not name:
            problems.append(f"{o.getRoleName()} without a name (value '{value}')")
        elif value and name == value:
            problems.append(f"{label} is named after its value")
        elif name in groups:
            problems.append(f"{label} is named after its group")
        if (o.getRoleName(), name) not in seen:
            seen.add((o.getRoleName(), name))
            print(f"  {o.getRoleName():14} {name}")

# A folder row ticked through its action.
show_tab(1)
folders = None
found = []
walk(window, found)
for o in found:
    if o.name == "フォルダリスト" and o.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE):
        folders = o
if folders is None:
    problems.append("the folder list is not on the bus")
else:
    table = folders.queryTable()
    cell = table.getAccessibleAt(0, 0)
    before = states(cell).contains(pyatspi.STATE_CHECKED)
    if not (states(cell).contains(pyatspi.STATE_CHECKABLE) or cell.getRole() == pyatspi.ROLE_CHECK_BOX):
        problems.append(f"folder row '{cell.name}' is not checkable")
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Toggle") if "Toggle" in names else 0)
    time.sleep(0.5)
    after = states(cell).contains(pyatspi.STATE_CHECKED)
    print(f"folder row '{cell.name}': actions {names}, checked {before} -> {after}")
    if after == before:
        problems.append(f"the action of folder row '{cell.name}' did not tick it")

# Another slideshow chosen through the list's selection.
show_tab(0)
slideshows = find(pyatspi.ROLE_LIST, "スライドショー")
if slideshows is None:
    problems.append("the slideshow list is not on the bus")
else:
    # Through the list's selection where the bridge offers one, else through
    # the row's own action, which selects it.
    try:
        slideshows.querySelection().selectChild(1)
    except NotImplementedError:
        row = slideshows.getChildAtIndex(1)
        action = row.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Toggle") if "Toggle" in names else 0)
    time.sleep(1.5)
    title = window.name
    print(f"after selecting row 2 of the slideshow list the title is '{title}'")
    if "夏" not in title:
        problems.append(f"selecting 夏 in the slideshow list left the title '{title}'")

if problems:
    print("accessibility-walk: " + str(len(problems)) + " problem(s):")
    for p in problems:
        print("  " + p)
    sys.exit(1)
print("accessibility-walk: every reachable control has a name of its own")
EOF
