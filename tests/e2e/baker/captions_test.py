#!/usr/bin/env python3
"""Runs the baker on faulty copies of the captions file and checks that each bake fails with a
message naming the fault, and writes no resource.

usage: captions_test.py CAPTIONS_FILE -- BAKER ARGS...   (the args as the build gives them)
"""
import os
import subprocess
import sys
import tempfile


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines(keepends=True)


def entries(lines):
    return [i for i, line in enumerate(lines) if line.strip() and not line.lstrip().startswith("#")]


def renumbered(lines):
    """The lines with the caption numbers counted again from 0."""
    out, n = [], 0
    for line in lines:
        if line.strip() and not line.lstrip().startswith("#"):
            out.append(f"{n} {line.split(None, 1)[1]}")
            n += 1
        else:
            out.append(line)
    return out


def cases(lines):
    rows = entries(lines)
    key = {i: lines[i].split()[1] for i in rows}
    # a second line with the key of the fourth caption
    dup = list(lines)
    dup.append(f"{len(rows)} {key[rows[3]]} win \"AGAIN\"\n")
    yield "duplicate key", dup, f"duplicate caption key {key[rows[3]]}"
    # a caption that a paytable row shows taken out
    gone = [line for i, line in enumerate(lines) if not (i in key and key[i] == "reward_four_sevens")]
    yield "missing key", renumbered(gone), "no caption reward_four_sevens"
    # one line without its words
    bare = list(lines)
    bare[rows[5]] = " ".join(lines[rows[5]].split()[:3]) + "\n"
    yield "malformed line", bare, f":{rows[5] + 1}: expected number key style"


def main():
    sep = sys.argv.index("--")
    captions, baker = sys.argv[1], sys.argv[sep + 1 :]
    lines = lines_of(captions)
    failures = 0
    for name, text, expected in cases(lines):
        with tempfile.TemporaryDirectory() as tmp:
            assets, out = os.path.join(tmp, "assets"), os.path.join(tmp, "out")
            os.mkdir(assets)
            with open(os.path.join(assets, "captions.txt"), "w", encoding="utf-8") as f:
                f.writelines(text)
            # the last --assets given is the one the baker takes
            run = subprocess.run(baker + ["--out", out, "--assets", assets], capture_output=True, text=True)
            written = [f for _, _, files in os.walk(out) for f in files] if os.path.isdir(out) else []
            problems = []
            if run.returncode == 0:
                problems.append("the bake succeeded")
            if expected not in run.stderr:
                problems.append(f"no {expected!r} in its messages")
            if written:
                problems.append(f"it wrote {len(written)} files")
            if problems:
                failures += 1
                print(f"FAIL {name}: " + "; ".join(problems) + "\n" + run.stderr.strip())
            else:
                print(f"ok   {name}: {run.stderr.strip().splitlines()[-1]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
