#!/usr/bin/env python3
"""Hostile entries in the data directory, against the real binary (headless).

    hostile_data_dir.py BINARY

Every case starts from the same saved game (1 734 credits in a full rotation of four saves),
changes one thing in or around the data directory, runs the game and checks:
  - the exit status, and for a refused start exactly one message on standard error naming the
    file and the reason;
  - a refused start changed nothing in the data directory (names, kinds, contents);
  - whatever was planted (FIFO, link, directory) is still there as it was, nothing behind a
    link changed, and nothing outside the data directory changed;
  - no run hangs (each has a time limit).
A case that needs what this machine cannot give (another user, a small file system) says so and
is skipped; the others still run.
"""
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
TIME_LIMIT = 60
NOBODY = 65534  # the unprivileged user (and group) id of Debian's "nobody"
PAID = "host-pay 1234 order goods\nframes 2\nquit\n"
PLAY = "frames 10\nhost-pay 5 order goods\nframes 2\nquit\n"


def v100(n):
    return "GameData_1_0_0_%d.xml" % n


def run(data, script, *extra, user=None):
    """Runs the game on `data`; returns (status, stdout, stderr), status None when it hung."""
    return game.run(BINARY, data, script, extra=extra, user=user, timeout=TIME_LIMIT)


def snapshot(root):
    """Every entry below `root` (links not followed): kind, link target, content."""
    seen = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            rel = os.path.relpath(path, root)
            if stat.S_ISLNK(st.st_mode):
                seen[rel] = ("link", os.readlink(path))
            elif stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    seen[rel] = ("file", f.read())
            elif stat.S_ISDIR(st.st_mode):
                seen[rel] = ("dir", None)
            else:
                seen[rel] = ("other", stat.S_IFMT(st.st_mode))
    return seen


def money(data):
    status, out, err = run(data, "dump-state\nquit\n")
    m = re.search(r"^record_money=(-?\d+)$", out, re.M)
    return int(m.group(1)) if status == 0 and m else None


def can_run_as(user):
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        return False
    probe = subprocess.run(game.as_user(user) + [BINARY, "--help"], capture_output=True, env=game.ENV)
    return probe.returncode == 0


# ----------------------------------------------------------------------------------------------
# Cases: setup(work, data) changes the prepared directory and returns the run's keywords:
#   refused: True  -> status 1, one message matching `message`, nothing in `data` changed
#   refused: False -> status 0 (the game runs; `status` says otherwise), `message` (if any) on
#                     standard output/error
#   planted: names in `data` that must keep their kind (and link target)

def newest(data):
    names = sorted((n for n in os.listdir(data) if re.fullmatch(r"GameData_1_0_0_\d+\.xml", n)),
                   key=lambda n: int(n.split("_")[4].split(".")[0]))
    return names[-1]


def next_name(data):
    return v100(int(newest(data).split("_")[4].split(".")[0]) + 1)


def outside_file(work):
    target = os.path.join(work, "outside", "precious.txt")
    return target


def plant(make, name):
    """Replaces whatever `name` (or name(data)) holds by what make(work, path) creates."""
    def setup(work, data):
        target = os.path.join(data, name(data) if callable(name) else name)
        if os.path.lexists(target):
            os.remove(target)
        make(work, target)
        return {"planted": [os.path.basename(target)]}
    return setup


def plant_fifo(name):
    return plant(lambda work, path: os.mkfifo(path), name)


def plant_link(name):
    return plant(lambda work, path: os.symlink(outside_file(work), path), name)


def plant_directory(name):
    return plant(lambda work, path: os.mkdir(path), name)


def empty_dir_then(inner):
    def setup(work, data):
        for n in os.listdir(data):
            if n.startswith("GameData"):
                os.remove(os.path.join(data, n))
        return inner(work, data)
    return setup


def damaged_with_link_under_its_aside_name(work, data):
    name = newest(data)
    with open(os.path.join(data, name), "wb") as f:
        f.write(b"PK\x03\x04 torn")
    os.symlink(outside_file(work), os.path.join(data, name + ".unreadable"))
    return {"planted": [name + ".unreadable"]}


def give_to_nobody(data):
    for dirpath, dirnames, filenames in os.walk(data):
        os.chown(dirpath, NOBODY, NOBODY)
        for n in filenames:
            os.chown(os.path.join(dirpath, n), NOBODY, NOBODY)


def another_users_save(work, data):
    if not can_run_as(NOBODY):
        if os.geteuid() == 0:
            return {"skip": "cannot run the game as the user nobody (setpriv, or a path nobody can reach)"}
        # Without root, a file its owner cannot read stands in for another user's file.
        os.chmod(os.path.join(data, newest(data)), 0)
        return {}
    # The directory is the player's (nobody's); the newest save was written by root, 0600.
    give_to_nobody(data)
    os.chown(os.path.join(data, newest(data)), 0, 0)
    os.chmod(os.path.join(data, newest(data)), 0o600)
    os.chmod(work, 0o755)
    return {"user": NOBODY}


def unlistable_directory(work, data):
    """The player can write into the directory and reach its files, but not list them."""
    keys = {}
    if os.geteuid() == 0:
        if not can_run_as(NOBODY):
            return {"skip": "cannot run the game as the user nobody"}
        give_to_nobody(data)
        keys["user"] = NOBODY
    os.chmod(data, 0o300)
    return keys


def full_disk(work, data):
    if os.geteuid() != 0:
        return {"skip": "mounting a small file system needs root"}
    mount = os.path.join(work, "small")
    os.mkdir(mount)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mount]).returncode != 0:
        return {"skip": "this machine does not allow mounting a tmpfs"}
    small = os.path.join(mount, "data")
    shutil.copytree(data, small, symlinks=True)
    # Fill what is left, so every new file fails to be written.
    fd = os.open(os.path.join(mount, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(fd, b"\0" * 4096) > 0:
            pass
    except OSError:
        pass
    os.close(fd)
    # The purchase cannot be saved: the quit says so and ends with status 1.
    return {"data": small, "unmount": mount, "status": 1}


CASES = [
    # name, setup, refused, message, extra arguments
    ("newest save of another user", another_users_save, True, r"GameData_1_0_0_\d+\.xml cannot be read: permission denied", []),
    ("wrong password", lambda w, d: {}, True, r"GameData_1_0_0_\d+\.xml does not open with the archive password", ["--set", "app_id=wrong"]),
    ("empty password", lambda w, d: {}, True, r"GameData_1_0_0_\d+\.xml does not open with the archive password", ["--set", "app_id="]),
    ("FIFO under the next save's name", plant_fifo(next_name), True, r"GameData_1_0_0_\d+\.xml is a FIFO", []),
    ("link under the next save's name", plant_link(next_name), True, r"GameData_1_0_0_\d+\.xml is a symbolic link", []),
    ("FIFO under the newest save's name", plant_fifo(newest), True, r"GameData_1_0_0_\d+\.xml is a FIFO", []),
    ("link under the newest save's name", plant_link(newest), True, r"GameData_1_0_0_\d+\.xml is a symbolic link", []),
    ("FIFO under the first save's name", empty_dir_then(plant_fifo(v100(3))), True, r"GameData_1_0_0_3\.xml is a FIFO", []),
    ("link under a backup's name", empty_dir_then(plant_link(v100(0))), True, r"GameData_1_0_0_0\.xml is a symbolic link", []),
    ("directory named like a save", plant_directory(next_name), True, r"GameData_1_0_0_\d+\.xml is a directory", []),
    ("FIFO as device_id", plant_fifo("device_id"), False, r"device_id: not a regular file", []),
    ("link as device_id", plant_link("device_id"), False, r"device_id: not a regular file", []),
    ("FIFO as the user store", plant_fifo("UserDefault.txt"), False, None, []),
    ("link as the user store", plant_link("UserDefault.txt"), False, None, []),
    ("damaged save, link under its set-aside name", damaged_with_link_under_its_aside_name, False,
     r"set aside as .*GameData_1_0_0_\d+\.xml\.2\.unreadable", []),
    ("link under a stale temporary name", plant_link("." + v100(9) + ".part-abc123"), False, None, []),
    ("data directory that cannot be listed", unlistable_directory, True, r"data directory .* cannot be read", []),
    ("full disk", full_disk, False, r"kestravane: Progress cannot be saved: the disk is full", []),
]


def check_case(template, name, setup, refused, message, extra):
    work = tempfile.mkdtemp(prefix="kv-hostile-")
    os.chmod(work, 0o755)
    problems = []
    unmount = None
    try:
        data = os.path.join(work, "data")
        shutil.copytree(template, data, symlinks=True)
        os.makedirs(os.path.join(work, "outside"))
        with open(outside_file(work), "w") as f:
            f.write("not the game's\n")
        os.chmod(os.path.join(work, "outside"), 0o755)
        os.chmod(outside_file(work), 0o666)  # writable by anyone: only the game's care keeps it whole
        keys = setup(work, data) or {}
        if "skip" in keys:
            return "skipped: " + keys["skip"]
        data = keys.get("data", data)
        unmount = keys.get("unmount")
        outside_before = snapshot(os.path.join(work, "outside"))
        mode = stat.S_IMODE(os.stat(data).st_mode)
        os.chmod(data, mode | 0o700)  # the checks themselves must see everything
        data_before = snapshot(data)
        os.chmod(data, mode)
        status, out, err = run(data, PLAY, *extra, user=keys.get("user"))
        os.chmod(data, mode | 0o700)
        if status is None:
            return "FAILED: " + err
        lines = [l for l in err.splitlines() if l.startswith("kestravane:")]
        if refused:
            if status != 1:
                problems.append("exit status %s, expected 1" % status)
            if len(lines) != 1 or not re.search(message, lines[0]):
                problems.append("expected one message matching %r on standard error, got %r" % (message, lines))
            if snapshot(data) != data_before:
                problems.append("the data directory changed")
        else:
            if status != keys.get("status", 0):
                problems.append("exit status %s, expected %s; stderr: %s" % (status, keys.get("status", 0), err[-500:]))
            if message and not re.search(message, out + err):
                problems.append("no line matching %r" % message)
        after = snapshot(data)
        for planted in keys.get("planted", []):
            if after.get(planted) != data_before.get(planted):
                problems.append("%s changed from %r to %r" % (planted, data_before.get(planted)[0],
                                                            (after.get(planted) or ("gone",))[0]))
        if snapshot(os.path.join(work, "outside")) != outside_before:
            problems.append("a file outside the data directory changed")
        if name == "full disk" and {k: v for k, v in after.items() if k.startswith("GameData")} != \
                {k: v for k, v in data_before.items() if k.startswith("GameData")}:
            problems.append("a save changed on the full disk")
    finally:
        if unmount:
            subprocess.run(["umount", unmount])
        shutil.rmtree(work, ignore_errors=True)
    return "FAILED: " + "; ".join(problems) if problems else "ok"


def main():
    base = tempfile.mkdtemp(prefix="kv-hostile-template-")
    try:
        template = os.path.join(base, "data")
        status, out, err = run(template, PAID)
        if status != 0:
            print("could not prepare the saved game:", err)
            return 1
        status, out, err = run(template, "frames 2\nquit\n")  # a second run: a full rotation
        if money(template) != 1734:
            print("the prepared game does not hold 1734 credits")
            return 1
        failed = 0
        for name, setup, refused, message, extra in CASES:
            verdict = check_case(template, name, setup, refused, message, extra)
            print("%-40s %s" % (name, verdict), flush=True)
            failed += verdict.startswith("FAILED")
        # After a refused start, fixing the cause brings the player's game back whole.
        work = tempfile.mkdtemp(prefix="kv-hostile-")
        data = os.path.join(work, "data")
        shutil.copytree(template, data)
        run(data, PLAY, "--set", "app_id=wrong")
        restored = money(data)
        shutil.rmtree(work, ignore_errors=True)
        print("%-40s %s" % ("right password after a wrong one", "ok" if restored == 1734 else
                            "FAILED: %s credits, expected 1734" % restored))
        failed += restored != 1734
        return 1 if failed else 0
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
