#!/usr/bin/env python3
"""The game as a screen reader sees it, over the AT-SPI accessibility bus.

Starts an X server (Xvfb) on a free display, a private D-Bus session with the accessibility
bus, and the game under them; waits for the game in the accessibility tree; prints every
role and name found; checks the bars, the form choice, the buttons and the menus by role and
name; presses Create through the Action interface and checks that each bar's name carries the
sum its sum label shows.

Usage: at_spi_tree_test.py GAME_PROGRAM
Exits 77 (skipped) when Xvfb, dbus-run-session, the accessibility bus or pyatspi is missing.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WINDOW_TITLE = "Zamrit Music Dice Game"
# Long enough for a loaded two-core machine; each wait ends as soon as its condition holds.
TIMEOUT = float(os.environ.get("ZAMRIT_ACCESSIBILITY_TIMEOUT", "90"))


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(SKIP)


def wait_for(what, condition, timeout=TIMEOUT, interval=0.2):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def stop(process):
    """Ends a process started here with its process group: politely, then for good."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=15)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def outer(game):
    """Starts Xvfb on a free display and runs the checks in a D-Bus session of their own."""
    for program in ("Xvfb", "dbus-run-session"):
        if shutil.which(program) is None:
            skip(f"{program} is not installed")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip(f"{BUS_LAUNCHER} (at-spi2-core) is not installed")
    probe = subprocess.run([sys.executable, "-c", "import pyatspi"], capture_output=True)
    if probe.returncode != 0:
        skip(f"pyatspi can not be imported by {sys.executable}")
    if not os.access(game, os.X_OK):
        print(f"FAILED: the game {game} is not there", file=sys.stderr)
        return 1

    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as display_number:
            number = display_number.readline().strip()  # written once the server takes clients
        if not number:
            print("FAILED: Xvfb did not start", file=sys.stderr)
            return 1
        env = dict(os.environ, DISPLAY=f":{number}")
        session = subprocess.Popen(["dbus-run-session", "--", sys.executable, __file__, "--inside", game], env=env,
                                   start_new_session=True)
        try:
            return session.wait(timeout=TIMEOUT * 4)
        except subprocess.TimeoutExpired:
            print("FAILED: the checks did not end", file=sys.stderr)
            return 1
        finally:
            stop(session)
    finally:
        stop(xvfb)


def walk(node, depth=0, found=None):
    """Every accessible under `node`: (depth, role name, name, text or None, accessible)."""
    import pyatspi
    if found is None:
        found = []
    try:
        text = None
        if "Text" in pyatspi.listInterfaces(node):
            interface = node.queryText()
            text = interface.getText(0, interface.characterCount)
        found.append((depth, node.getRoleName(), node.name, text, node))
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                walk(child, depth + 1, found)
    except Exception as error:  # a node that goes away while it is read
        found.append((depth, "<gone>", str(error), None, None))
    return found


def find_game():
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is None:
                continue
            for window in range(app.childCount):
                child = app.getChildAtIndex(window)
                if child is not None and child.name == WINDOW_TITLE:
                    return app
        except Exception:
            continue
    return None


BAR_NAME = re.compile(r"^Bar (\d+), (sum (\d+)|not thrown|playing)$")


def bar_names(nodes):
    """The names of the bars in the order of the tree: each bar's label, then its sum label."""
    bars = {}
    sums = {}
    for _, role, name, _, _ in nodes:
        match = BAR_NAME.match(name or "")
        if role != "label" or match is None:
            continue
        bar = int(match.group(1))
        (sums if bar in bars else bars)[bar] = name
    return bars, sums


def names_agree(nodes):
    """Every bar is read the same from its label and its sum label."""
    bars, sums = bar_names(nodes)
    return sorted(bars) == list(range(1, 33)) and bars == sums


def labelled_by(node):
    import pyatspi
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(index).name for index in range(relation.getNTargets())]
    return names


def inside(game):
    """Within the D-Bus session: the accessibility bus, the game, and the checks."""
    work = tempfile.mkdtemp(prefix="zamrit-a11y-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    # The session bus starts the accessibility bus when pyatspi first asks for it; without a
    # service file for it, the launcher is started here.
    launcher = None
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(work, "config"),
               ZAMRIT_MIDI_OUT="log:/dev/null", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")
    log_path = os.path.join(work, "game.log")
    game_process = None
    failures = []
    try:
        with open(log_path, "w") as log:
            game_process = subprocess.Popen([game], cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        app = wait_for("the game in the accessibility tree",
                       lambda: game_process.poll() is None and find_game() or game_process.poll() is not None)
        if game_process.poll() is not None:
            raise AssertionError(f"the game ended with {game_process.returncode}")
        # The tree is complete once every bar is there with its name.
        try:
            nodes = wait_for("the 32 named bars",
                             lambda: (lambda n: n if len(bar_names(n)[0]) == 32 else None)(walk(app)))
        except AssertionError as error:
            failures.append(str(error))
            nodes = walk(app)

        print("Roles and names as assistive technologies see them:")
        for depth, role, name, text, node in nodes:
            description = ""
            try:
                description = node.description if node is not None else ""
            except Exception:
                pass
            shown = f"  text={text!r}" if text and text != name else ""
            print(f"{'  ' * depth}{role}: {name!r}{shown}" + (f"  ({description})" if description else ""))

        def one(role, name):
            matches = [node for _, r, n, _, node in nodes if r == role and n == name]
            if not matches:
                failures.append(f"no {role} named {name!r}")
            return matches[0] if matches else None

        if not any(r in ("dialog", "frame") and n == WINDOW_TITLE for _, r, n, _, _ in nodes):
            failures.append(f"no window named {WINDOW_TITLE!r}")
        bars, sums = bar_names(nodes)
        if sorted(bars) != list(range(1, 33)):
            failures.append(f"bars named: {sorted(bars)}")
        if not names_agree(nodes):
            failures.append("a bar's label and its sum label are read differently")
        thrown = [bar for bar, name in bars.items() if ", sum " in name]
        if sorted(thrown) != list(range(1, 25)):
            failures.append(f"the dance's thrown bars are read as {sorted(thrown)}")
        if bars.get(25) != "Bar 25, not thrown":
            failures.append(f"bar 25 of the dance is read as {bars.get(25)!r}")
        # A combo box is read by its choice and named by its label.
        combos = [node for _, r, _, _, node in nodes if r == "combo box"]
        if not any(node.name == "Form" or "Form" in labelled_by(node) for node in combos):
            failures.append("no combo box named or labelled 'Form'")
        else:
            print(f"combo box {combos[0].name!r} is labelled by {labelled_by(combos[0])}")
        buttons = {name: one("push button", name) for name in ("Create", "Play", "Quit", "Help")}
        if not any(r == "menu bar" for _, r, _, _, _ in nodes):
            failures.append("no menu bar")
        menus = [n for _, r, n, _, _ in nodes if r in ("menu", "menu item") and n in ("Game", "View", "Output", "Music", "Help")]
        for menu in ("Game", "View", "Output", "Music", "Help"):
            if menu not in menus:
                failures.append(f"no menu named {menu!r}")

        create = buttons.get("Create")
        if create is not None:
            before = dict(bar_names(nodes)[0])
            after = before
            for _ in range(3):  # a throw may, rarely, repeat every sum
                action = create.queryAction()
                names = [action.getName(index) for index in range(action.nActions)]
                action.doAction(names.index("press") if "press" in names else 0)
                try:
                    nodes = wait_for("the bars renamed after Create",
                                     lambda: (lambda n: n if names_agree(n) and bar_names(n)[0] != before else None)(walk(app)),
                                     timeout=TIMEOUT / 3)
                    after = bar_names(nodes)[0]
                    break
                except AssertionError:
                    continue
            if after == before:
                failures.append("Create renamed no bar")
            elif sorted(bar for bar, name in after.items() if ", sum " in name) != list(range(1, 25)):
                failures.append(f"after Create the bars are read as {after}")
            else:
                print(f"After Create: {after[1]!r}, {after[5]!r}, {after[25]!r}")
    except AssertionError as error:
        failures.append(str(error))
    finally:
        stop(game_process)
        stop(launcher)

    if failures:
        with open(log_path) as log:
            sys.stderr.write("The game's output:\n" + log.read())
        shutil.rmtree(work, ignore_errors=True)
        for failure in failures:
            print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("All controls found by role and name.")
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        return inside(sys.argv[2])
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return outer(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
