#!/usr/bin/env python3
"""Two folders hold the same files with the same bytes.

    compare_trees.py EXPECTED ACTUAL [--ignore NAME ...] [--make COMMAND ...]

Names given with --ignore (file names at any depth) are left out on both sides. With --make,
ACTUAL is removed and COMMAND (the rest of the line) run to make it anew first. Prints each
missing, extra or different file and exits 1 when there is any.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys


def listing(root, ignore):
    files = {}
    for folder, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in ignore)
        for name in names:
            if name in ignore:
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = hashlib.sha256(f.read()).hexdigest()
    return files


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("expected")
    ap.add_argument("actual")
    ap.add_argument("--ignore", nargs="*", default=[])
    ap.add_argument("--make", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    if a.make:
        shutil.rmtree(a.actual, ignore_errors=True)
        made = subprocess.run(a.make, capture_output=True, text=True)
        if made.returncode != 0:
            print("%s failed (%d):\n%s%s" % (a.make[0], made.returncode, made.stdout, made.stderr))
            return 1
    ignore = set(a.ignore)
    want, got = listing(a.expected, ignore), listing(a.actual, ignore)
    if not want:
        print("nothing to compare in %s" % a.expected)
        return 1
    faults = ["missing: %s" % n for n in sorted(set(want) - set(got))]
    faults += ["extra: %s" % n for n in sorted(set(got) - set(want))]
    faults += ["different bytes: %s" % n for n in sorted(set(want) & set(got)) if want[n] != got[n]]
    for line in faults:
        print(line)
    if faults:
        return 1
    print("%d files, the same bytes" % len(want))
    return 0


if __name__ == "__main__":
    sys.exit(main())
