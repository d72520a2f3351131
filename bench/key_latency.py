#!/usr/bin/env python3
"""Time from a key press to the first changed pixel in a real window.

    python3 bench/key_latency.py [--binary build/bin/kestravane] [--presses 20] [--gap 2.0]

Opens a table of Jacks or Better in an SDL window on a private Xvfb server (Debian package xvfb)
with software rendering, then presses Up and Down in turn through the X test extension
(libXtst), `--gap` seconds apart so that the window has come to rest before each press, and
watches the bet meter through XGetImage until its pixels change. Prints the median and the
largest delay in milliseconds.
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def find_window(display):
    out = subprocess.run(["xwininfo", "-root", "-tree", "-display", display], capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"\s*(0x[0-9a-f]+) .*: \(\"kestravane\".*\)\s+480x800\+-?\d+\+-?\d+\s+\+(\d+)\+(\d+)", line)
        if m:
            return int(m.group(1), 16), int(m.group(2)), int(m.group(3))
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "bin", "kestravane"))
    ap.add_argument("--presses", type=int, default=20)
    ap.add_argument("--gap", type=float, default=2.0)
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        print("key_latency: no Xvfb (apt-get install xvfb)", file=sys.stderr)
        return 2
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XDestroyImage = x11.XDestroyImage if hasattr(x11, "XDestroyImage") else None
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]

    work = tempfile.mkdtemp(prefix="kv-latency-")
    display = ":%d" % (500 + os.getpid() % 400)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                   SDL_RENDER_DRIVER=os.environ.get("SDL_RENDER_DRIVER", "software"))
        script = os.path.join(work, "table.kvs")
        with open(script, "w") as f:
            f.write("open-table 10001\nwait %d\nquit\n" % int(args.presses * args.gap + 30))
        game = subprocess.Popen([args.binary, "--data-dir", os.path.join(work, "data"), "--seed", "5",
                                 "--script", script], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dpy = x11.XOpenDisplay(display.encode())
        win = None
        for _ in range(100):
            win = find_window(display)
            if win:
                break
            time.sleep(0.1)
        if not win:
            print("key_latency: no game window", file=sys.stderr)
            return 1
        time.sleep(3)
        win, wx, wy = find_window(display)  # the window may have been made again with its renderer
        x11.XSetInputFocus(dpy, win, 1, 0)
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        root = x11.XDefaultRootWindow(dpy)
        x11.XFlush(dpy)
        # the bet meter: design x 170..310, y 165..205 (y up) in a 480 x 800 window
        box = (wx + 172, wy + 597, 136, 36)

        def grab():
            img = x11.XGetImage(dpy, root, box[0], box[1], box[2], box[3], 0xFFFFFFFF, 2)
            if not img:
                return b""
            data = ctypes.string_at(img.contents.data, img.contents.bytes_per_line * img.contents.height)
            x11.XDestroyImage(img)
            return data

        keys = [x11.XKeysymToKeycode(dpy, 0xFF52), x11.XKeysymToKeycode(dpy, 0xFF54)]  # Up, Down
        delays = []
        for i in range(args.presses):
            time.sleep(args.gap)
            code = keys[i % 2]
            xtst.XTestFakeMotionEvent(dpy, -1, wx + 240, wy + 400, 0)
            x11.XSetInputFocus(dpy, win, 1, 0)
            # The table acts on the release, as it does on a button's: the press goes first.
            xtst.XTestFakeKeyEvent(dpy, code, 1, 0)
            x11.XFlush(dpy)
            time.sleep(0.05)
            before = grab()
            start = time.perf_counter()
            xtst.XTestFakeKeyEvent(dpy, code, 0, 0)
            x11.XFlush(dpy)
            while time.perf_counter() - start < 1.0:
                if grab() != before:
                    delays.append((time.perf_counter() - start) * 1000)
                    break
        if not delays:
            print("key_latency: the bet meter never changed", file=sys.stderr)
            return 1
        print("key to first pixel: median %.1f ms, largest %.1f ms over %d presses (%d missed)"
              % (statistics.median(delays), max(delays), len(delays), args.presses - len(delays)))
        return 0
    finally:
        if game and game.poll() is not None:
            print("key_latency: the game ended early (status %d)" % game.returncode, file=sys.stderr)
        if game:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
