#!/usr/bin/env python3
"""Peak resident memory of the game in a real window over many rounds of play.

    python3 bench/window_memory.py [--binary build/bin/kestravane] [--rounds 200] [--limit-mb 150]
                                   [--hands N]

Plays Jacks or Better at the table (deal, the advisor's holds, draw), with a visit to the game
chooser and back every 50 rounds, in an SDL window: the current display, or a private Xvfb
server when there is none (Debian package xvfb). Prints the peak resident set size of the game
process; exits 1 when it is above --limit-mb. With --hands the table plays N hands a round (the
credits topped up first so that every round can be staked).
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def script(rounds, hands=1):
    lines = ["frames 30", "open-table 10001", "frames 30"]
    if hands > 1:
        lines = ["frames 30", "host-pay %d memory goods" % (rounds * hands * 5), "frames 2", "open-table 10001",
                 "frames 30", "hands %d" % hands]
    for r in range(rounds):
        lines += ["tap-node btnDeal", "wait 0.8", "tap-node btnDeal", "wait 1.0"]
        if r % 50 == 49:
            lines += ["key back", "wait 1", "open-table 10001", "frames 30"]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "bin", "kestravane"))
    ap.add_argument("--rounds", type=int, default=200)
    ap.add_argument("--limit-mb", type=float, default=150)
    ap.add_argument("--hands", type=int, default=1, help="hands per round (1, 3, 5, 10, 50 or 100)")
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="kv-memory-")
    xvfb = None
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    try:
        if not env.get("DISPLAY"):
            if not shutil.which("Xvfb"):
                print("window_memory: no display and no Xvfb (apt-get install xvfb)", file=sys.stderr)
                return 2
            display = ":%d" % (90 + os.getpid() % 400)
            xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            env["DISPLAY"] = display
        path = os.path.join(work, "rounds.kvs")
        with open(path, "w") as f:
            f.write(script(args.rounds, args.hands))
        started = time.time()
        run = subprocess.run([args.binary, "--data-dir", os.path.join(work, "data"), "--seed", "19", "--script", path],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print("window_memory: the game failed (%d): %s" % (run.returncode, run.stderr[-500:]), file=sys.stderr)
            return 1
        peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
        print("peak RSS %.1f MB over %d rounds in a window (%.0f s, limit %.0f MB)"
              % (peak_mb, args.rounds, time.time() - started, args.limit_mb))
        return 0 if peak_mb <= args.limit_mb else 1
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
