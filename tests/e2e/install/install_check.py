#!/usr/bin/env python3
"""The installed game, from a temporary prefix that is then moved.

    install_check.py --build BUILD_DIR --cmake CMAKE [--jvm] [--man]

Installs the build with `cmake --install` into a temporary prefix, moves the prefix, and checks:
  - the layout (programs, game library, resources, Java host classes, menu entry, icons at every
    size, AppStream metadata, manual pages) and that nothing meant for the build tree came along;
  - the installed game started every way a player starts it (absolute path, relative path from
    another working directory, a link in another folder, the PATH) runs headless and draws
    exactly what the build tree's game draws with the same seed and clock;
  - as an unprivileged user too (when the check runs as root);
  - with its resources folder taken away it refuses to start and names where it looked (so it
    never falls back to the build tree), writing no save;
  - kestravane-analyze and kestravane-jvm (--jvm) run from the moved prefix;
  - the menu entry and the metadata pass desktop-file-validate and appstreamcli, when those
    are installed (scripts/setup installs them).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

APP_ID = "com.quillfen.games.kestravane"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
FRAMES = ["--frames", "60"]
TIME_LIMIT = 120
NOBODY = 65534

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)
    return ok


def run(cmd, cwd=None, env=None, user=None):
    if user is not None:
        cmd = game.as_user(user) + cmd
    try:
        return subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return subprocess.CompletedProcess(cmd, -1, "", "timed out after %d s" % TIME_LIMIT)


def launch(program, data, *extra):
    """The command line of 60 headless frames of `program` on `data`, seed 7."""
    return game.command(program, data, seed=7, extra=FRAMES + list(extra))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--cmake", required=True)
    ap.add_argument("--jvm", action="store_true")
    ap.add_argument("--man", action="store_true")
    a = ap.parse_args()
    build = os.path.realpath(a.build)
    env = game.environment()

    root = tempfile.mkdtemp(prefix="kv-install-")
    os.chmod(root, 0o755)  # the unprivileged run reads the prefix
    try:
        first = os.path.join(root, "first")
        p = run([a.cmake, "--install", build, "--prefix", first])
        if not check(p.returncode == 0, "cmake --install into a temporary prefix"):
            print(p.stdout + p.stderr)
            return 1
        prefix = os.path.join(root, "moved", "prefix")
        os.makedirs(os.path.dirname(prefix))
        os.rename(first, prefix)

        def at(*parts):
            return os.path.join(prefix, *parts)

        # the layout
        expected = ["bin/kestravane", "bin/kestravane-analyze", "share/kestravane/ResourcesMapping.plist",
                    "share/kestravane/perfect_play.txt", "share/applications/%s.desktop" % APP_ID,
                    "share/metainfo/%s.metainfo.xml" % APP_ID]
        if a.jvm:
            expected += ["bin/kestravane-jvm", "lib/kestravane/libkestravane.so",
                         "share/kestravane/kestravane-host.jar"]
        if a.man:
            expected += ["share/man/man6/%s.6" % m for m in ("kestravane", "kestravane-analyze", "kestravane-jvm")]
        for rel in expected:
            check(os.path.isfile(at(rel)), "installed " + rel)
        for rel in ("bin/kestravane", "bin/kestravane-analyze") + (("bin/kestravane-jvm",) if a.jvm else ()):
            check(os.access(at(rel), os.X_OK), rel + " is executable")
        for size in ICON_SIZES:
            icon = at("share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
            check(os.path.isfile(icon) and png_size(icon) == (size, size), "icon %dx%d" % (size, size))
        for rel in ("share/kestravane/.baked", "share/kestravane/contact-sheet.png"):
            check(not os.path.exists(at(rel)), "left out " + rel)
        if a.man:
            page = read(at("share/man/man6/kestravane.6")).decode()
            check(".SH SYNOPSIS" in page and "\\-\\-headless" in page and ".SH FILES" in page,
                  "kestravane.6 has the synopsis, the options of --help and the files")
        if a.jvm:
            check(build.encode() not in read(at("bin/kestravane-jvm")), "the installed launcher names no build path")

        # the reference picture, from the build tree's game
        ref = os.path.join(root, "build.png")
        p = run(launch(os.path.join(build, "bin", "kestravane"), os.path.join(root, "d-build"), "--screenshot", ref),
                env=env)
        check(p.returncode == 0 and os.path.isfile(ref), "the build tree's game draws the reference frame")
        reference = read(ref) if os.path.isfile(ref) else b""

        elsewhere = os.path.join(root, "elsewhere")
        links = os.path.join(root, "links")
        os.makedirs(elsewhere)
        os.makedirs(links)
        os.symlink(at("bin", "kestravane"), os.path.join(links, "kestravane"))
        path_env = dict(env, PATH=at("bin") + os.pathsep + env.get("PATH", ""))
        ways = [
            ("by its absolute path", at("bin", "kestravane"), elsewhere, env),
            ("by a relative path from another folder", os.path.relpath(at("bin", "kestravane"), elsewhere),
             elsewhere, env),
            ("through a link in another folder", os.path.join(links, "kestravane"), "/", env),
            ("through the PATH", "kestravane", elsewhere, path_env),
        ]
        for n, (how, program, cwd, e) in enumerate(ways):
            shot = os.path.join(root, "shot%d.png" % n)
            p = run(launch(program, os.path.join(root, "d%d" % n), "--screenshot", shot), cwd=cwd, env=e)
            check(p.returncode == 0, "the installed game runs when started " + how)
            check(os.path.isfile(shot) and read(shot) == reference,
                  "... and draws what the build tree's game draws (" + how + ")")
            if p.returncode != 0:
                print(p.stdout + p.stderr)

        if os.geteuid() == 0 and shutil.which("setpriv"):
            data = os.path.join(root, "d-nobody")
            os.makedirs(data)
            os.chown(data, NOBODY, NOBODY)
            p = run(launch(at("bin", "kestravane"), data), cwd="/", env=env, user=NOBODY)
            check(p.returncode == 0, "the installed game runs as an unprivileged user")
            if p.returncode != 0:
                print(p.stdout + p.stderr)

        # without its resources folder: a refusal naming where it looked, and nothing written
        away = at("share", "kestravane.away")
        os.rename(at("share", "kestravane"), away)
        try:
            data = os.path.join(root, "d-missing")
            p = run(launch(at("bin", "kestravane"), data), cwd=elsewhere, env=env)
            check(p.returncode == 1, "without its resources the installed game does not start (status %d)" % p.returncode)
            check("resources are missing" in p.stderr and os.path.join(prefix, "bin") in p.stderr
                  and build not in p.stderr, "... and says where it looked, never in the build tree")
            saves = os.listdir(data) if os.path.isdir(data) else []
            check(not [f for f in saves if f != ".lock"], "... and writes no save into the data directory")
        finally:
            os.rename(away, at("share", "kestravane"))

        p = run([at("bin", "kestravane-analyze"), "--variant", "10001", "--hand", "KS QS JS TS 3D", "--threads", "2"],
                cwd=elsewhere, env=env)
        check(p.returncode == 0 and p.stdout.startswith("KS QS JS TS"), "the installed kestravane-analyze runs")

        if a.jvm:
            os.symlink(at("bin", "kestravane-jvm"), os.path.join(links, "kestravane-jvm"))
            p = run(launch(os.path.join(links, "kestravane-jvm"), os.path.join(root, "d-jvm")), cwd=elsewhere, env=env)
            check(p.returncode == 0, "the installed kestravane-jvm runs, through a link")
            if p.returncode != 0:
                print(p.stdout + p.stderr)

        # the validators, when installed
        desktop = at("share/applications/%s.desktop" % APP_ID)
        if shutil.which("desktop-file-validate"):
            p = run(["desktop-file-validate", desktop])
            check(p.returncode == 0 and not p.stdout.strip(), "desktop-file-validate passes the menu entry")
            if p.stdout.strip():
                print(p.stdout)
        else:
            print("skip desktop-file-validate is not installed")
        if shutil.which("appstreamcli"):
            p = run(["appstreamcli", "validate", "--no-net", at("share/metainfo/%s.metainfo.xml" % APP_ID)])
            check(p.returncode == 0, "appstreamcli validate passes the metadata")
            if p.returncode != 0:
                print(p.stdout + p.stderr)
            p = run(["appstreamcli", "validate-tree", "--no-net", prefix])
            check(p.returncode == 0, "appstreamcli validate-tree passes the metadata, menu entry and icons")
            if p.returncode != 0:
                print(p.stdout + p.stderr)
        else:
            print("skip appstreamcli is not installed")
    finally:
        shutil.rmtree(root, ignore_errors=True)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
