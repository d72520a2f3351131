#!/usr/bin/env python3
"""Draw time of one frame of the table after the draw, for each hands count.

    python3 bench/multihand_frame.py [--binary build/bin/kestravane] [--frames 300] [--limit-ms 8]

Runs the game headless (its software renderer), opens Jacks or Better with 1, 3, 5, 10, 50 and 100
hands per round, deals, draws, waits for the round to settle and then draws the table's frame
--frames times in a row (script command draw-frames). Prints the average processor time of one
frame per hands count (and the wall time, which a busy machine inflates); exits 1 when the
100-hand table is above --limit-ms.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "bin", "kestravane"))
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--limit-ms", type=float, default=8)
    args = ap.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(prefix="kv-hands-frame-")
    failed = False
    try:
        for hands in (1, 3, 5, 10, 50, 100):
            path = os.path.join(work, "s%d.kvs" % hands)
            with open(path, "w") as f:
                f.write("\n".join(["clock 1767225600", "open-table 10001", "frames 2", "hands %d" % hands,
                                   "tap-node btnDeal", "wait 2", "tap-node btnDeal", "wait 4",
                                   "draw-frames %d" % args.frames, "quit"]) + "\n")
            run = subprocess.run([args.binary, "--headless", "--data-dir", os.path.join(work, "d%d" % hands),
                                  "--seed", "5", "--script", path], env=env, capture_output=True, text=True)
            m = re.search(r"^draw-frames \d+ ms=([0-9.]+) cpu_ms=([0-9.]+)$", run.stdout, re.M)
            if run.returncode != 0 or not m:
                print("multihand_frame: %d hands failed (%d): %s" % (hands, run.returncode, run.stderr[-500:]),
                      file=sys.stderr)
                return 1
            ms, cpu = float(m.group(1)), float(m.group(2))
            over = hands == 100 and cpu > args.limit_ms
            failed |= over
            print("%3d hands  %6.2f ms a frame (%.2f ms wall)%s" % (hands, cpu, ms,
                                                                   "  (over %g ms)" % args.limit_ms if over else ""))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
