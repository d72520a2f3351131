#!/usr/bin/env python3
"""The data directory's edges, against the real binary (headless): an unusable lock, damaged and
foreign saves, saves of a newer version, hostile archives, a full and a read-only disk.

    edges_test.py BINARY [--artifacts DIR]

Every case starts from its own data directory, runs the game and checks what it did (exit
status, messages, the state it read, the files left). A case that needs what this machine
cannot give (mounting a small file system) says so and is skipped; the others still run.
Screenshots of the save notice land in the artifacts folder.
"""
import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

TIME_LIMIT = 300
BINARY = None
ARTIFACTS = None


class Skip(Exception):
    pass


def run(data, script, *extra):
    """(status, stdout, stderr) of the game on `data`; status None when it ran out of time."""
    return game.run(BINARY, data, script, extra=extra, timeout=TIME_LIMIT)


def money(data):
    status, out, err = run(data, "dump-state\nquit\n")
    m = re.search(r"^record_money=(-?\d+)$", out, re.M)
    assert status == 0 and m, "state read failed (%s): %s" % (status, err[-600:])
    return int(m.group(1))


def saves(data):
    """Data file names, newest (highest number) first."""
    names = [n for n in os.listdir(data) if re.fullmatch(r"GameData_\d+_\d+_\d+_\d+\.xml", n)]
    return sorted(names, key=lambda n: [int(x) for x in n[9:-4].split("_")], reverse=True)


def listing(data):
    out = {}
    for n in sorted(os.listdir(data)):
        st = os.lstat(os.path.join(data, n))
        if stat.S_ISREG(st.st_mode):
            with open(os.path.join(data, n), "rb") as f:
                out[n] = f.read()
        else:
            out[n] = stat.S_IFMT(st.st_mode)
    return out


def sessions(data, count, saves_each=3, coins=1):
    """`count` runs of the game, each buying `coins` chips `saves_each` times (one save each)."""
    script = "".join("host-pay %d order goods\nframes 2\n" % coins for _ in range(saves_each)) + "quit\n"
    for _ in range(count):
        status, _, err = run(data, script)
        assert status == 0, err[-600:]


def plain_archive(path, xml, entries=None):
    """A save as a standard tool writes it (no password: the game reads those too)."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in entries or [(os.path.basename(path), xml)]:
            z.writestr(name, text)


def one_refusal(status, err, pattern):
    lines = [l for l in err.splitlines() if l.startswith("kestravane:")]
    assert status == 1, "exit status %s, expected 1" % status
    assert len(lines) == 1 and re.search(pattern, lines[0]), "expected one line matching %r, got %r" % (pattern, lines)


# -- the lock --------------------------------------------------------------------------------

def lock_case(make):
    def case(data):
        sessions(data, 1)
        os.remove(os.path.join(data, ".lock"))
        pattern = make(data)
        before = listing(data)
        status, out, err = run(data, "host-pay 1000 order goods\nframes 2\nquit\n")
        if pattern is None:
            assert status == 0, err[-600:]
            return "a stale lock file is taken over"
        one_refusal(status, err, pattern)
        assert listing(data) == before, "the data directory changed"
        return "refused: " + [l for l in err.splitlines() if l.startswith("kestravane:")][0][12:]
    return case


def lock_link(data):
    os.symlink(os.path.join(os.path.dirname(data), "elsewhere"), os.path.join(data, ".lock"))
    return r"lock file .*\.lock is a symbolic link\. Nothing was changed"


def lock_directory(data):
    os.mkdir(os.path.join(data, ".lock"))
    return r"lock file .*\.lock is a directory"


def lock_fifo(data):
    os.mkfifo(os.path.join(data, ".lock"))
    return r"lock file .*\.lock is a FIFO"


def lock_stale(data):
    with open(os.path.join(data, ".lock"), "w") as f:
        f.write("12345\n")
    return None


# -- what damaged files cost -------------------------------------------------------------------

def damaged_newest(data):
    """What one, two and three damaged newest files cost: two short runs of three purchases
    (500 -> 503 -> 506), then a long one with a purchase every 25 s of play (506 -> 512)."""
    sessions(data, 2)
    costs = []
    for label, runs, table in [
        ("two short runs", None, [(1, 503), (2, 503), (3, 500)]),
        ("then a run of 2.5 min", "".join("host-pay 1 order goods\nframes 2\nadvance-clock 25\n" for _ in range(6)),
         [(1, 509), (2, 506), (3, 503)]),
    ]:
        if runs:
            status, _, err = run(data, runs + "quit\n")
            assert status == 0, err[-600:]
        held = saves(data)
        assert len(held) == 4, held
        pristine = {n: open(os.path.join(data, n), "rb").read() for n in held}
        for damaged, expected in table:
            for n in os.listdir(data):
                if n.endswith(".unreadable") or (n.startswith("GameData") and n not in held):
                    os.remove(os.path.join(data, n))
            for n, b in pristine.items():
                with open(os.path.join(data, n), "wb") as f:
                    f.write(b if n not in held[:damaged] else b[:40])
            got = money(data)
            assert got == expected, "%s, %d damaged: %d credits, expected %d" % (label, damaged, got, expected)
            costs.append("%d damaged -> %d" % (damaged, got))
        for n in os.listdir(data):
            if n.endswith(".unreadable") or (n.startswith("GameData") and n not in held):
                os.remove(os.path.join(data, n))
        for n, b in pristine.items():
            with open(os.path.join(data, n), "wb") as f:
                f.write(b)
        costs[-len(table)] = label + ": " + costs[-len(table)]
    return ", ".join(costs)


def four_unreadable_newest(data):
    sessions(data, 2, saves_each=2, coins=100)
    good = saves(data)
    assert len(good) == 4
    top = int(good[0].split("_")[4].split(".")[0])
    for k in range(1, 5):
        with open(os.path.join(data, "GameData_1_0_0_%d.xml" % (top + k)), "wb") as f:
            f.write(b"PK\x03\x04 not a whole archive %d" % k)
    got = money(data)
    assert got == 900, "%d credits, expected 900" % got
    for n in good:
        assert os.path.exists(os.path.join(data, n)) or n == good[-1], "good save %s deleted" % n
    aside = [n for n in os.listdir(data) if n.endswith(".unreadable")]
    assert len(aside) == 4, aside
    return "read the newest good save (900), 4 set aside, no good save deleted unread"


def newer_version(data):
    sessions(data, 1, coins=5)
    foreign = os.path.join(data, "GameData_9_0_0_0.xml")
    with open(foreign, "wb") as f:
        f.write(b"written by a version this one cannot read")
    before = open(foreign, "rb").read()
    status, out, err = run(data, "host-pay 5 order goods\nframes 2\nquit\n")
    assert status == 0, err[-600:]
    assert open(foreign, "rb").read() == before, "the newer version's file changed"
    assert not any(n.startswith("GameData_9_0_0") and n != "GameData_9_0_0_0.xml" for n in os.listdir(data)), \
        os.listdir(data)
    assert money(data) == 520
    return "left alone, saves stay under 1_0_0"


def hostile_archive(xml=None, entries=None, expect_aside=True):
    def case(data):
        sessions(data, 1, coins=7)
        name = "GameData_1_0_0_%d.xml" % (int(saves(data)[0].split("_")[4].split(".")[0]) + 1)
        plain_archive(os.path.join(data, name), xml, entries)
        got = money(data)
        assert got == 521, "%d credits, expected the older save's 521" % got
        if expect_aside:
            assert os.path.exists(os.path.join(data, name + ".unreadable")), "not set aside"
        return "unreadable, set aside, the older save read"
    return case


def sixteen_megabytes(data):
    sessions(data, 1, coins=7)
    name = "GameData_1_0_0_%d.xml" % (int(saves(data)[0].split("_")[4].split(".")[0]) + 1)
    attributes = " ".join('a%d="x"' % i for i in range(1300000))[: 16 * 1024 * 1024 - 200]
    attributes = attributes[: attributes.rfind(" ")]
    plain_archive(os.path.join(data, name), '<?xml version="1.0"?><Root %s><record_money>1234</record_money></Root>'
                  % attributes)
    start = time.monotonic()
    status, out, err = run(data, "dump-state\nquit\n")
    took = time.monotonic() - start
    assert status == 0 and "record_money=1234" in out, err[-600:]
    # The attributes are not carried into the next save.
    status, out, err = run(data, "host-pay 1 order goods\nframes 2\nquit\n")
    newest = os.path.getsize(os.path.join(data, saves(data)[0]))
    assert newest < 4096, "the save carries %d bytes" % newest
    return "16 MB of root attributes: start and read in %.2f s, next save %d bytes" % (took, newest)


# -- a disk that refuses writes ----------------------------------------------------------------

def small_disk(work, size="256k"):
    if os.geteuid() != 0:
        raise Skip("mounting a small file system needs root")
    mount = os.path.join(work, "small")
    os.mkdir(mount)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s" % size, "tmpfs", mount],
                      capture_output=True).returncode != 0:
        raise Skip("this machine does not allow mounting a tmpfs")
    return mount


def fill(mount):
    fd = os.open(os.path.join(mount, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(fd, b"\0" * 4096) > 0:
            pass
    except OSError:
        pass
    os.close(fd)


def shot(name):
    path = os.path.join(ARTIFACTS, name)
    os.makedirs(ARTIFACTS, exist_ok=True)
    return path


def notice_in(out, text):
    """The notice's label is on screen: dump-scene lists the running scene only, so the game
    says when it shows or removes it."""
    return "[app] save notice shown: " + text in out


def disk_full(data):
    work = os.path.dirname(data)
    mount = small_disk(work)
    try:
        small = os.path.join(mount, "data")
        sessions(data, 1, coins=50)
        shutil.copytree(data, small)
        fill(mount)
        before = listing(small)
        picture = shot("disk_full_chooser.png")
        table = shot("disk_full_table.png")
        status, out, err = run(small, "host-pay 100 order goods\nframes 130\nscreenshot %s\nopen-table 10001\n"
                                      "frames 2\nscreenshot %s\nquit\n" % (picture, table))
        assert notice_in(out, "Progress cannot be saved: the disk is full"), out[-800:]
        assert status == 1, "exit status %s, expected 1" % status
        assert re.search(r"^kestravane: Progress cannot be saved: the disk is full", err, re.M), err[-600:]
        assert listing(small) == before, "a save changed on the full disk"
        # Space comes back while the game runs: the next retry writes, the notice goes.
        with game.script_file("host-pay 100 order goods\nframes 2\ndump-state\nframes 200000\ndump-state\nquit\n") \
                as script:
            p = game.start(game.command(BINARY, small, script, clock=None), stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, encoding="utf-8", errors="replace")
            lines = []
            for line in p.stdout:
                lines.append(line)
                if line.startswith("record_money="):
                    os.remove(os.path.join(mount, "filler"))
                    break
            rest, err = p.communicate(timeout=3 * TIME_LIMIT)
        out = "".join(lines) + rest
        assert "[app] save notice removed" in out, "the notice stayed: " + out[-600:]
        assert p.returncode == 0, "exit status %s: %s" % (p.returncode, err[-600:])
        got = money(small)
        assert got == 750, "%d on disk, expected 750" % got
        return "notice shown, status 1, nothing changed; space back: saved by the retry"
    finally:
        subprocess.run(["umount", mount])


def read_only(data):
    work = os.path.dirname(data)
    mount = small_disk(work, "1m")
    try:
        small = os.path.join(mount, "data")
        sessions(data, 1, coins=50)
        shutil.copytree(data, small)
        if subprocess.run(["mount", "-o", "remount,ro", mount], capture_output=True).returncode != 0:
            raise Skip("this machine does not allow a read-only remount")
        before = listing(small)
        picture = shot("read_only_chooser.png")
        status, out, err = run(small, "host-pay 100 order goods\nframes 2\nscreenshot %s\nquit\n" % picture)
        assert notice_in(out, "Progress cannot be saved: the disk is read-only"), out[-800:] + err[-800:]
        assert status == 1, "exit status %s, expected 1: %s" % (status, err[-600:])
        assert re.search(r"^kestravane: Progress cannot be saved: the disk is read-only", err, re.M), err[-600:]
        assert listing(small) == before
        return "notice shown, status 1 with the reason, nothing changed"
    finally:
        subprocess.run(["umount", "-l", mount])


CASES = [
    ("lock file is a symbolic link", lock_case(lock_link)),
    ("lock file is a directory", lock_case(lock_directory)),
    ("lock file is a FIFO", lock_case(lock_fifo)),
    ("stale lock file", lock_case(lock_stale)),
    ("damaged newest saves", damaged_newest),
    ("four unreadable newest saves", four_unreadable_newest),
    ("damaged save of a newer version", newer_version),
    ("archive with an empty root", hostile_archive('<?xml version="1.0"?><Root/>')),
    ("element before the root", hostile_archive("<Other/><Root><record_money>9</record_money></Root>")),
    ("archive of two entries", hostile_archive(entries=[("a.xml", "<Root><record_money>9</record_money></Root>"),
                                                         ("b.xml", "<Root><record_money>8</record_money></Root>")])),
    ("16 MB of root attributes", sixteen_megabytes),
    ("full disk", disk_full),
    ("read-only disk", read_only),
]


def main():
    global BINARY, ARTIFACTS
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--artifacts", default=None)
    a = ap.parse_args()
    BINARY = os.path.abspath(a.binary)
    ARTIFACTS = a.artifacts or tempfile.mkdtemp(prefix="kv-edges-shots-")
    failed = 0
    for name, case in CASES:
        work = tempfile.mkdtemp(prefix="kv-edges-")
        data = os.path.join(work, "data")
        os.mkdir(data)
        try:
            verdict = "ok: " + case(data)
        except Skip as e:
            verdict = "skipped: %s" % e
        except (AssertionError, subprocess.TimeoutExpired) as e:
            verdict = "FAILED: %s" % e
            failed += 1
        finally:
            shutil.rmtree(work, ignore_errors=True)
        print("%-34s %s" % (name, verdict), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
