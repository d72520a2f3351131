#!/usr/bin/env python3
"""Measures the real game (headless) against a misbehaving recommendation server.

For each kind of server it runs one session: the home screen, the chooser, back to the home
screen, then quit, with the banner's transfers running throughout. It reports

  frames/s   headless frames per wall-clock second over 3600 frames (1 minute of game time)
             while the transfers run; headless frames do not wait for real time, so a frame
             held up by the network shows here at once
  leave ms   wall time of leaving the chooser (back key, one frame and one screenshot)
  quit ms    from the quit command to the end of the process
  peak MB    the process's peak resident memory (ru_maxrss)

"no network" runs without a recommendation address and is the baseline for the memory bound.
Time stamps come from screenshots the script writes around each step; the leave time includes
one screenshot, whose cost alone is the "shot ms" column.

Usage: promo_hostile.py [BINARY] [--runs N]      (default build/bin/kestravane, 3 runs)
"""
import argparse
import http.server
import os
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height):
    """A plain PNG; rows are compressed as a stream so that huge sizes stay cheap to make."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    packer = zlib.compressobj(9)
    row = b"\x00" + b"\x60\x20\xa0" * width
    data = []
    for _ in range(height):
        data.append(packer.compress(row))
    data.append(packer.flush())
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", b"".join(data)) + chunk(b"IEND", b""))


def huge_png():
    """A 20000 x 20000 PNG of about 50 KB (1.6 GB once decoded); made once and kept."""
    path = os.path.join(tempfile.gettempdir(), "kv-huge-20000.png")
    if not os.path.exists(path):
        with open(path + ".tmp", "wb") as f:
            f.write(png(20000, 20000))
        os.replace(path + ".tmp", path)
    with open(path, "rb") as f:
        return f.read()


HTML = b"<html><body><h1>503 Service Unavailable</h1></body></html>"


class HostileServer:
    """Answers the feed and the picture the way `mode` says."""

    def __init__(self, mode, picture, big):
        owner = self
        self.mode = mode
        self.stopping = threading.Event()

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.0"

            def send(self, status, body, length=True, kind="application/octet-stream"):
                self.send_response(status)
                self.send_header("Content-Type", kind)
                if length is True:
                    self.send_header("Content-Length", str(len(body)))
                elif length:
                    self.send_header("Content-Length", str(length))
                self.end_headers()

            def trickle(self, data, pause, forever=False):
                try:
                    while not owner.stopping.is_set():
                        for i in range(0, len(data), 1024 if pause == 0 else 1):
                            if owner.stopping.is_set():
                                return
                            self.wfile.write(data[i:i + (1024 if pause == 0 else 1)])
                            if pause:
                                time.sleep(pause)
                        if not forever:
                            return
                except OSError:
                    pass  # the game hung up: that is what it should do

            def do_GET(self):
                base = "http://127.0.0.1:%d" % owner.port
                if self.path.startswith("/AdvertiseInterface/request"):
                    if owner.mode == "503":
                        self.send(503, HTML, kind="text/html")
                        self.wfile.write(HTML)
                        return
                    feed = ("<feed><clickurl>%s/click</clickurl><imageurl>%s/img/banner.png</imageurl></feed>"
                            % (base, base)).encode()
                    if owner.mode == "stalled feed":
                        self.send(200, b"", length=None, kind="text/xml")
                        self.trickle(b"<feed>", 0.2, forever=True)
                        return
                    self.send(200, feed, kind="text/xml")
                    self.wfile.write(feed)
                    return
                if self.path.startswith("/img/"):
                    m = owner.mode
                    if m == "slow body":
                        self.send(200, big, kind="image/png")
                        self.trickle(big, 0.05)
                    elif m == "never-ending body":
                        self.send(200, b"", length=None, kind="image/png")
                        self.trickle(os.urandom(65536), 0, forever=True)
                    elif m == "huge picture dimensions":
                        self.send(200, owner.huge, kind="image/png")
                        self.wfile.write(owner.huge)
                    elif m == "HTML instead of a picture":
                        self.send(200, HTML, kind="text/html")
                        self.wfile.write(HTML)
                    elif m == "truncated transfer":
                        self.send(200, picture, kind="image/png")
                        self.wfile.write(picture[: len(picture) // 2])
                    else:
                        self.send(200, picture, kind="image/png")
                        self.wfile.write(picture)
                    return
                self.send(200, b"ok", kind="text/plain")
                self.wfile.write(b"ok")

            def log_message(self, *args):
                pass

        self.huge = huge_png() if mode == "huge picture dimensions" else b""
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d" % self.port
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.stopping.set()
        self.httpd.shutdown()
        self.httpd.server_close()


SCRIPT = """\
wait 2
tap-node playItem
wait 1
screenshot {d}/m0.png
screenshot {d}/m1.png
wait 60
screenshot {d}/m2.png
key back
frames 1
screenshot {d}/m3.png
wait 1
screenshot {d}/m4.png
quit
"""


def mtime(path):
    return os.stat(path).st_mtime_ns / 1e9


def run_once(binary, mode, picture, big):
    server = None if mode == "no network" else HostileServer(mode, picture, big)
    with tempfile.TemporaryDirectory(prefix="kv-hostile-") as d:
        script = os.path.join(d, "session.kvs")
        with open(script, "w") as f:
            f.write(SCRIPT.format(d=d))
        args = [binary, "--headless", "--seed", "7", "--data-dir", os.path.join(d, "data"),
                "--set", "writable_dir=" + os.path.join(d, "data"), "--script", script]
        args += ["--set", "recommend_url=" + (server.url if server else "")]
        proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        ended = time.time()
        if server:
            server.stop()
        try:
            m0, m1, m2, m3, m4 = (mtime(os.path.join(d, "m%d.png" % i)) for i in range(0, 5))
        except OSError:
            return None
        left = sorted(os.listdir(os.path.join(d, "data")))
        return {
            "fps": 3600 / max(m2 - m1, 1e-6),
            "leave": (m3 - m2) * 1000,
            "shot": (m1 - m0) * 1000,
            "quit": (ended - m4) * 1000,
            "peak": usage.ru_maxrss / 1024,
            "status": os.waitstatus_to_exitcode(status),
            "files": [n for n in left if not n.startswith(("GameData", "UserDefault"))],
        }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default=os.path.join(HERE, "..", "build", "bin", "kestravane"))
    parser.add_argument("--runs", type=int, default=3)
    opts = parser.parse_args()
    picture = png(120, 40)
    big = png(512, 512) + b"\x00" * 200000  # slow to send: ten minutes at the trickle's pace
    modes = ["no network", "good server", "slow body", "never-ending body", "huge picture dimensions",
             "HTML instead of a picture", "503", "truncated transfer", "stalled feed"]
    print("%-26s %9s %9s %9s %9s %9s  %s" % ("server", "frames/s", "leave ms", "shot ms", "quit ms", "peak MB",
                                            "files left"))
    for mode in modes:
        runs = [r for r in (run_once(opts.binary, mode, picture, big) for _ in range(opts.runs)) if r]
        if not runs:
            print("%-26s failed" % mode)
            continue
        med = lambda k: statistics.median(r[k] for r in runs)
        print("%-26s %9.0f %9.1f %9.1f %9.1f %9.1f  %s%s" % (mode, med("fps"), med("leave"), med("shot"), med("quit"),
                                                  max(r["peak"] for r in runs), " ".join(runs[-1]["files"]) or "-",
                                                  "" if all(r["status"] == 0 for r in runs) else "  (exit status!)"))


if __name__ == "__main__":
    sys.exit(main())
