#!/usr/bin/env python3
"""The banner's picture, one case per kind and size, against a loopback server: a PNG or GIF
within 4096 x 4096 and 16 million pixels is downloaded once and shown; a picture refused for its
size or kind is downloaded once, never shown, and not downloaded again in the same run nor after a
restart, until the feed names another picture, which is then fetched and shown.

    banner_pictures.py BINARY      (exit 77: no network other than loopback, nothing to check)
"""
import http.server
import os
import re
import struct
import sys
import tempfile
import threading
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402
from kvsession import host_is_online  # noqa: E402


def png(width, height, rgb=(40, 120, 200)):
    row = b"\x00" + bytes(rgb) * width
    raw = row * height

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def gif(width, height):
    """A two-colour GIF whose picture data is written without compression (a clear code before
    every two pixels keeps the codes three bits wide)."""
    head = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\xc8\x30\x30\x20\x60\xc8"
    desc = b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    codes = []
    pixels = width * height
    for i in range(0, pixels, 2):
        codes.append(4)  # clear
        codes += [1] * min(2, pixels - i)
    codes.append(5)  # end
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 3
        while nbits >= 8:
            data.append(bits & 0xff)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xff)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + bytes(data[i:i + 255]) for i in range(0, len(data), 255))
    return head + desc + b"\x02" + blocks + b"\x00" + b"\x3b"


class Server:
    def __init__(self):
        owner = self
        self.picture_path = "/pictures/banner.png"
        self.pictures = {}
        self.requests = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.requests.append(self.path)
                base = "http://127.0.0.1:%d" % owner.port
                if self.path.startswith("/AdvertiseInterface/request"):
                    body = ("<?xml version=\"1.0\"?><feed><clickurl>%s/click</clickurl><imageurl>%s%s</imageurl>"
                            "</feed>" % (base, base, owner.picture_path)).encode()
                else:
                    body = owner.pictures.get(self.path, b"ok")
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def count(self, path):
        return sum(1 for r in self.requests if r == path)


def run(binary, data, server, seconds=18000):
    # Game time runs far ahead of the transfers, which take real time (see network.kvs);
    # the banner also refreshes every 20 s of it.
    return game.run_ok(binary, data, "wait %d\ndump-scene\nquit\n" % seconds, timeout=240,
                       extra=["--set", "recommend_url=http://127.0.0.1:%d" % server.port])


def banner_shown(out):
    lines = out.splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"^(\d+) RecommendLayer name=recommendLayer visible=([01])", line)
        if m and m.group(2) == "1":
            depth = int(m.group(1))
            return i + 1 < len(lines) and lines[i + 1].startswith("%d Sprite " % (depth + 1))
    return False


CASES = [
    # name, file, picture, shown
    ("PNG 1200 x 200", "banner.png", lambda: png(1200, 200), True),
    ("GIF 600 x 100", "banner.gif", lambda: gif(600, 100), True),
    ("PNG 4000 x 4000, 16 million pixels", "banner.png", lambda: png(4000, 4000), True),
    ("PNG 5000 x 20: too wide", "banner.png", lambda: png(5000, 20), False),
    ("PNG 4096 x 4000: too many pixels", "banner.png", lambda: png(4096, 4000), False),
    ("a web page", "banner.png", lambda: b"<html><body>Not found</body></html>", False),
]


def main():
    if not host_is_online():
        print("no network other than loopback: the banner does not ask, nothing to check")
        return 77
    binary = sys.argv[1]
    failures = []
    for name, file, make, shown in CASES:
        server = Server()
        server.picture_path = "/pictures/" + file
        server.pictures[server.picture_path] = make()
        with tempfile.TemporaryDirectory() as data:
            out = run(binary, data, server)
            got = banner_shown(out)
            if got != shown:
                failures.append("%s: banner %s" % (name, "shown" if got else "not shown"))
            if server.count(server.picture_path) != 1:
                failures.append("%s: picture fetched %d times in the first run" %
                                (name, server.count(server.picture_path)))
            if shown:
                continue
            if not re.search(r"^\[promo\] picture refused .* \d+ bytes, not fetched again: ", out, re.M):
                failures.append("%s: no line telling the picture was refused" % name)
            # After a restart the same feed (from the cache) names the same picture: not fetched.
            out = run(binary, data, server)
            if server.count(server.picture_path) != 1 or banner_shown(out):
                failures.append("%s: fetched again (%d in all) or shown after a restart" %
                                (name, server.count(server.picture_path)))
            # The feed names another picture: fetched and shown.
            os.remove(os.path.join(data, "xml.text"))
            server.picture_path = "/pictures/other.png"
            server.pictures[server.picture_path] = png(480, 80)
            out = run(binary, data, server)
            if server.count("/pictures/other.png") != 1 or not banner_shown(out):
                failures.append("%s: the next picture was not fetched once and shown" % name)
            if os.path.exists(os.path.join(data, "xml.text.refused")):
                failures.append("%s: the refused picture is still remembered" % name)
        server.httpd.shutdown()
    if failures:
        print("\n".join(failures))
        return 1
    print("%d pictures judged as expected" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
