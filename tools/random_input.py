#!/usr/bin/env python3
"""Random input for the program, as a careless user gives it, on a desktop of its own.

Starts Xvfb with openbox, a line of 31 running simulated drives (station 7 falls into a fault
and station 12 falls silent after a while), and the program of a build (by default the
AddressSanitizer one) behind "COM1:"; connects to all stations and opens the multi-station
monitor, then for the given minutes gives random input through xdotool: clicks, double clicks,
presses held and let go elsewhere, keys, menus, Alt+F4 on the program's other windows. Every
--probe seconds it checks the program still takes input: it answers what windows are up (Esc,
N, Alt+F4), then opens the About box by its menu and closes it by Esc; a box that does not come
or go within the limit is a hang (a screenshot is kept and the program started again). Sanitizer
reports are read from their log files. Prints the figures at the end; status 1 when there was a
hang or a report.

  python3 tools/random_input.py [--minutes 15] [--build build/asan] [--seed N] [--keep DIR]

Needs Xvfb, openbox, xdotool and ImageMagick's import (for the screenshots of hangs).
Run by hand: it is not part of the test suite.
"""
import argparse
import glob
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAIN_TITLE = "KR/VT/DN/HL Parvitune Ver"
ABOUT_TITLE = "关于 KR/VT/DN/HL Parvitune"


class Desk:
    def __init__(self, folder, build):
        self.folder = folder
        self.build = build
        self.procs = []
        self.program = None
        self.display = None
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime,
                        QT_QPA_PLATFORM="xcb")
        self.starts = 0

    def start_x(self):
        for n in range(300, 400):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                self.display = ":%d" % n
                break
        self.env["DISPLAY"] = self.display
        self.procs.append(subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.time() + 20
        while not os.path.exists("/tmp/.X11-unix/X" + self.display[1:]):
            if time.time() > deadline:
                sys.exit("Xvfb did not start")
            time.sleep(0.1)
        self.procs.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)

    def start_line(self):
        link = os.path.join(self.folder, "com1")
        # The monitors' start condition: Cn-27 at 0.0 s on every drive.
        regs = os.path.join(self.folder, "line.regs")
        with open(regs, "w") as f:
            f.writelines("%d:Cn-27=0000\n" % n for n in range(1, 32))
        self.procs.append(subprocess.Popen(
            [os.path.join(self.build, "parvitune-drivesim"), "--link", link, "--station", "1-31:4600KR:QXWKLPZC0050YR",
             "--regs", regs, "--run", "1-31:50", "--trip-at", "7:120:0004", "--silent-at", "12:300", "--quiet"],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "sim.log"), "w")))
        deadline = time.time() + 20
        while not os.path.exists(link):
            if time.time() > deadline:
                sys.exit("the drive simulator did not start")
            time.sleep(0.1)
        self.env["PARVITUNE_COM1"] = link

    def start_program(self):
        self.starts += 1
        env = dict(self.env)
        env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:log_path=" + os.path.join(self.folder, "asan")
        env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(TOP, "scripts", "lsan.supp")
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=0:log_path=" + os.path.join(self.folder, "ubsan")
        log = open(os.path.join(self.folder, "program-%d.log" % self.starts), "w")
        self.program = subprocess.Popen([os.path.join(self.build, "parvitune")], env=env, stdout=log, stderr=log)
        return self.wait_window(MAIN_TITLE, 60)

    def stop_program(self):
        if self.program and self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    def close(self):
        self.stop_program()
        for p in reversed(self.procs):
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()

    def running(self):
        return self.program is not None and self.program.poll() is None

    def xdotool(self, *args, timeout=20):
        try:
            r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                               timeout=timeout)
            return r.stdout
        except subprocess.TimeoutExpired:
            return ""

    def windows(self):
        """The program's visible top-level windows: (id, title, x, y, w, h), bottom first."""
        if not self.running():
            return []
        out = []
        for wid in self.xdotool("search", "--onlyvisible", "--pid", self.program.pid).split():
            title = self.xdotool("getwindowname", wid).strip()
            geo = {}
            for line in self.xdotool("getwindowgeometry", "--shell", wid).splitlines():
                if "=" in line:
                    k, v = line.split("=", 1)
                    geo[k] = int(v) if v.lstrip("-").isdigit() else 0
            if geo.get("WIDTH", 0) > 1 and geo.get("HEIGHT", 0) > 1:
                out.append((wid, title, geo.get("X", 0), geo.get("Y", 0), geo["WIDTH"], geo["HEIGHT"]))
        return out

    def wait_window(self, title, seconds, present=True):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not self.running():
                return False
            found = any(w[1].startswith(title) for w in self.windows())
            if found == present:
                return True
            time.sleep(0.2)
        return False

    def window(self, title):
        for w in self.windows():
            if w[1].startswith(title):
                return w
        return None

    def shot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(self.folder, name)], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def click_dialog(desk, title, template_cx, x, y):
    """A click on a dialog's control at (x, y) in its template's units."""
    w = desk.window(title)
    if not w:
        return False
    scale = w[4] / float(template_cx)
    desk.xdotool("mousemove", int(w[2] + x * scale), int(w[3] + y * scale), "click", 1)
    return True


def connect_all(desk):
    """Connects to every station and opens the multi-station monitor, as a user does."""
    desk.xdotool("key", "alt+o", "l")
    if not desk.wait_window("连接", 20):
        return False
    time.sleep(0.5)
    click_dialog(desk, "连接", 164, 20, 165)  # 所有变频器
    time.sleep(0.3)
    desk.xdotool("key", "Return")
    # The connect-all window works through the stations, then its box says how it went.
    deadline = time.time() + 120
    while time.time() < deadline:
        titles = [w[1] for w in desk.windows()]
        if len(titles) == 1 and time.sleep(1) is None and len(desk.windows()) == 1:
            break
        if any(t.startswith("KR/VT/DN/HL Parvitune") and not t.startswith(MAIN_TITLE) for t in titles):
            desk.xdotool("key", "Return")  # a box
        time.sleep(1)
    desk.xdotool("key", "alt+o", "m", "m")
    return desk.wait_window("监控所有站别", 30)


def dismiss(desk, seconds):
    """Answers and closes the program's windows but the main one; False when one would not go."""
    deadline = time.time() + seconds
    step = 0
    while time.time() < deadline:
        ws = desk.windows()
        if not desk.running():
            return True
        if len(ws) <= 1:
            return True
        top = [w for w in ws if not w[1].startswith(MAIN_TITLE)][-1]
        desk.xdotool("windowactivate", "--sync", top[0], timeout=5)
        desk.xdotool("key", ["Escape", "n", "alt+F4"][step % 3])
        step += 1
        time.sleep(1.0)
    return len(desk.windows()) <= 1


def probe(desk, limit):
    """Whether the program takes input: its windows answered, the About box comes and goes."""
    if not dismiss(desk, limit):
        return False, "a window did not go"
    if not desk.running():
        return True, ""
    main = desk.window(MAIN_TITLE)
    if main:
        desk.xdotool("windowactivate", "--sync", main[0], timeout=5)
    desk.xdotool("key", "alt+h", "a")
    if not desk.wait_window(ABOUT_TITLE, limit):
        return False, "the About box did not come"
    desk.xdotool("key", "Escape")
    if not desk.wait_window(ABOUT_TITLE, limit, present=False):
        return False, "the About box did not go"
    return True, ""


KEYS = ["Return", "Escape", "Tab", "shift+Tab", "space", "Up", "Down", "Left", "Right", "Page_Down", "Page_Up",
        "BackSpace", "Delete", "Home", "End"] + list("0123456789abcdefxyz") + ["period", "minus", "comma"]
MENUS = ["alt+f", "alt+e", "alt+o", "alt+h"]


def random_event(desk, rnd, counts):
    ws = desk.windows()
    if not ws:
        return
    active = desk.xdotool("getactivewindow").strip()
    pick = next((w for w in ws if w[0] == active), None) if rnd.random() < 0.7 else None
    w = pick or rnd.choice(ws)
    x = w[2] + rnd.randrange(max(1, w[4]))
    y = w[3] + rnd.randrange(max(1, w[5]))
    kind = rnd.choices(["click", "double", "hold", "key", "menu", "close", "wheel"], [40, 10, 8, 25, 8, 3, 6])[0]
    if kind == "click":
        desk.xdotool("mousemove", x, y, "click", 1)
    elif kind == "double":
        desk.xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", rnd.choice([60, 100, 150]), 1)
    elif kind == "hold":
        desk.xdotool("mousemove", x, y, "mousedown", 1)
        time.sleep(rnd.uniform(0.1, 1.5))
        if rnd.random() < 0.5:
            desk.xdotool("mousemove", w[2] + rnd.randrange(max(1, w[4])), w[3] + rnd.randrange(max(1, w[5])))
        desk.xdotool("mouseup", 1)
    elif kind == "key":
        desk.xdotool("key", rnd.choice(KEYS))
    elif kind == "menu":
        desk.xdotool("key", rnd.choice(MENUS), rnd.choice("abcdefghijklmnopqrstuvwxyz"))
    elif kind == "close":
        # Alt+F4 on the program's other windows only: the main window's would end the run.
        if not w[1].startswith(MAIN_TITLE):
            desk.xdotool("windowactivate", "--sync", w[0], timeout=5)
            desk.xdotool("key", "alt+F4")
    elif kind == "wheel":
        desk.xdotool("mousemove", x, y, "click", rnd.choice([4, 5]))
    counts[kind] = counts.get(kind, 0) + 1


def reports(folder):
    found = []
    for path in glob.glob(os.path.join(folder, "asan*")) + glob.glob(os.path.join(folder, "ubsan*")):
        text = open(path, errors="replace").read()
        if "ERROR:" in text or "runtime error" in text:
            found.append(path)
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--minutes", type=float, default=15)
    ap.add_argument("--build", default=os.path.join(TOP, "build", "asan"))
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--probe", type=float, default=30, help="seconds between checks that input is taken")
    ap.add_argument("--limit", type=float, default=20, help="seconds a probe's window may take")
    ap.add_argument("--keep", default=None, help="folder for logs and screenshots (default: a new one in /tmp)")
    args = ap.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            sys.exit(tool + " is not installed (scripts/deps.sh installs it)")
    seed = args.seed if args.seed is not None else int(time.time())
    rnd = random.Random(seed)
    folder = args.keep or tempfile.mkdtemp(prefix="parvitune-random-")
    os.makedirs(folder, exist_ok=True)
    desk = Desk(folder, os.path.abspath(args.build))
    counts, hangs, probes, exits = {}, [], 0, 0
    try:
        desk.start_x()
        desk.start_line()
        if not desk.start_program():
            sys.exit("the program showed no main window")
        connect_all(desk)
        end = time.time() + args.minutes * 60
        next_probe = time.time() + args.probe
        while time.time() < end:
            if not desk.running():
                exits += 1
                desk.start_program()
                connect_all(desk)
            random_event(desk, rnd, counts)
            time.sleep(rnd.uniform(0, 0.6))
            if time.time() >= next_probe:
                probes += 1
                ok, why = probe(desk, args.limit)
                if not ok:
                    hangs.append("%s at %.0f s" % (why, args.minutes * 60 - (end - time.time())))
                    desk.shot("hang-%d.png" % len(hangs))
                    desk.stop_program()
                elif desk.running() and rnd.random() < 0.5:
                    desk.xdotool("key", "alt+o", "m", rnd.choice("mo"))  # back to a monitor
                next_probe = time.time() + args.probe
    finally:
        desk.close()
    found = reports(folder)
    print("seed %d, %.1f minutes, folder %s" % (seed, args.minutes, folder))
    print("events %d (%s)" % (sum(counts.values()), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))
    print("probes %d, hangs %d, program ends (restarted) %d, sanitizer reports %d" % (probes, len(hangs), exits, len(found)))
    for h in hangs:
        print("hang: " + h)
    for f in found:
        print("report: " + f)
    return 1 if hangs or found else 0


if __name__ == "__main__":
    sys.exit(main())
