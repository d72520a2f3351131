#!/usr/bin/env python3
"""CPU the game uses in a real window while nobody plays, one screen at a time.

    python3 bench/idle_cpu.py [--binary build/bin/kestravane] [--seconds 8] [--limit 25]
                              [--screens home,table,chooser,settings,paytable]

The home screen is the game started as a player starts it; every other screen is opened by a
script (whose frames keep real time in a window) and left alone; the user and system time of the game over the
quiet seconds, divided by the wall time, is the share of one core it used. Runs in an SDL window
with software rendering (SDL_RENDER_DRIVER=software) on the current display, or on a private Xvfb
server when there is none (Debian package xvfb). Exits 1 when the home screen or the table with no
round in progress is above --limit per cent.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SETTLE = 4.0  # seconds given to a screen before measuring (splash, transitions, first deal)

SCREENS = {
    "home": None,  # the game as a player starts it: no script, the real frame loop
    "table": ["open-table 10001", "wait 1"],
    "chooser": ["wait 3.5", "tap-node playItem", "wait 1"],
    "settings": ["open-table 10001", "wait 1", "tap-node btnSetting", "wait 1"],
    "paytable": ["open-table 10001", "wait 1", "press P", "wait 1"],
    "round": ["open-table 10001", "wait 1", "press Space", "wait 2"],
}
GATES = ("home", "table")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick


def measure(binary, screen, seconds, env, work):
    data = tempfile.mkdtemp(prefix="data-", dir=work)
    command = [binary, "--data-dir", data, "--seed", "7"]
    if SCREENS[screen] is not None:
        path = os.path.join(work, screen + ".kvs")
        with open(path, "w") as f:
            f.write("\n".join(SCREENS[screen] + ["wait %g" % (seconds + SETTLE + 2), "quit"]) + "\n")
        command += ["--script", path]
    game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE + 4)
        c0, t0 = cpu_seconds(game.pid), time.time()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(game.pid), time.time()
        return 100.0 * (c1 - c0) / (t1 - t0)
    finally:
        game.kill()
        game.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "bin", "kestravane"))
    ap.add_argument("--seconds", type=float, default=8)
    ap.add_argument("--limit", type=float, default=25)
    ap.add_argument("--screens", default=",".join(SCREENS))
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="kv-idle-")
    xvfb = None
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"),
               SDL_RENDER_DRIVER=os.environ.get("SDL_RENDER_DRIVER", "software"))
    failed = False
    try:
        if not env.get("DISPLAY"):
            if not shutil.which("Xvfb"):
                print("idle_cpu: no display and no Xvfb (apt-get install xvfb)", file=sys.stderr)
                return 2
            display = ":%d" % (90 + os.getpid() % 400)
            xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            env["DISPLAY"] = display
        for screen in args.screens.split(","):
            share = measure(args.binary, screen, args.seconds, env, work)
            gate = screen in GATES
            over = gate and share > args.limit
            failed |= over
            print("%-9s %5.1f %% of a core%s" % (screen, share, "  (over %g %%)" % args.limit if over else ""))
        return 1 if failed else 0
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
