#!/usr/bin/env python3
"""Runs one scripted session of the game binary (headless) and checks what it printed.

A session file is a game script (one command a line, '#' comments) with a few extra lines that
this runner understands and removes before the game sees the script:

  @seed N / @clock EPOCH / @exit STATUS / @arg WORD   run settings (defaults 7, 1767225600, 0)
  @env NAME=VALUE                 an environment variable for the game (the rest of the line)
  @each NAME V1 V2 ...            the session is a template; CMake makes one test per value and
                                  passes it with --define NAME=V; ${NAME} is replaced everywhere
  restart                         the game quits here and is started again on the same data
  damage-save                     (right after restart) the newest data file is cut short first
  when EXPR: LINE                 LINE only when the Python expression EXPR (after placeholders)
                                  is true; 'repeat N' ... 'end' repeats the lines between
  shot NAME                       screenshot into the artifact folder (NN_NAME.png) and check
                                  that the picture is not one flat colour
  expect K=V K>=V ...             checks on the last dump-state or dump-hand: = != < <= > >= and
                                  ~ (regular expression); V may be {expression} over captures
  capture NAME=KEY                remembers KEY of the last dump-state/dump-hand as NAME
  expect-cards N                  the last dump-hand shows N cards (not '-')
  expect-node NAME [K=V ...]      the last dump-scene has a shown node NAME (all ancestors
                                  visible); K is class, text, frame, pos, color, disabled,
                                  selected (disabled=1: the menu item is disabled)
  expect-hidden NAME              the last dump-scene has no shown node NAME
  expect-class CLASS              the last dump-scene has a shown node of that class
  expect-no-class CLASS           ... and the opposite
  expect-output REGEX             some line of the whole output matches (checked at the end)
  expect-no-output REGEX          no line of the whole output matches
  ${SERVER}                       the address of a loopback web server run for the session; each
                                  request it got is an output line "http-request GET /path?query";
                                  ${ONLINE} is 1 when the game will think the machine is online

Dumps are matched to the dump commands in order: the output of dump-state starts with its
first key, dump-hand with "hand:", dump-scene with its "0 Scene" line.

A {expression} is Python over the captures (and max, min, abs, int, str, len); a blank inside
braces or double quotes does not split words.

Usage: kvsession.py BINARY SESSION [--define NAME=V] [--artifacts DIR] [--keep] [--show]
"""
import argparse
import http.server
import os
import re
import shutil
import socket
import struct
import sys
import tempfile
import threading
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import launched_game as game  # noqa: E402

FIRST_STATE_KEY = "game_states_level="
SCENE_LINE = re.compile(r"^(\d+) (\S+) name=(\S+) visible=([01]) pos=(\S+)(?: (.*))?$")
COMPARE = re.compile(r"^([A-Za-z_][\w.]*)(!=|>=|<=|=|<|>|~)(.*)$")
SAFE_BUILTINS = {"max": max, "min": min, "abs": abs, "int": int, "str": str, "len": len}


class Failure(Exception):
    pass


# --- pictures -------------------------------------------------------------------------------

def png_is_flat(path):
    """True when every pixel of an 8-bit RGB/RGBA PNG has the same colour."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is not a PNG" % path)
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                return False  # not a format we decode: do not judge it
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    first = None
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if first is None:
            first = bytes(line[:bpp])
        if bytes(line) != first * width:
            return False
        prev = line
    return True


def tiny_png(width=120, height=40, rgb=(200, 40, 40)):
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class FakeServer:
    """A loopback web server for ${SERVER}: answers the recommendation request with a feed whose
    picture it also serves, everything else with "ok", and records every request line."""

    def __init__(self):
        owner = self
        self.requests = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.requests.append(self.command + " " + self.path)
                base = "http://127.0.0.1:%d" % owner.port
                if self.path.startswith("/AdvertiseInterface/request"):
                    body = ("<?xml version=\"1.0\"?><feed><clickurl>%s/click</clickurl>"
                            "<imageurl>%s/pictures/banner.png</imageurl></feed>" % (base, base)).encode()
                    kind = "text/xml"
                elif self.path.endswith(".png"):
                    body, kind = tiny_png(), "image/png"
                else:
                    body, kind = b"ok", "text/plain"
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d" % self.port
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()


def host_is_online():
    """The game's own test: some interface other than loopback is up, running and addressed."""
    try:
        import fcntl
        with open("/proc/net/if_inet6") as f:
            inet6 = {line.split()[-1] for line in f if line.strip()}
    except (ImportError, OSError):
        inet6 = set()
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        for _, name in socket.if_nameindex():
            req = struct.pack("256s", name.encode()[:15])
            try:
                flags = struct.unpack("H", fcntl.ioctl(sock, 0x8913, req)[16:18])[0]  # SIOCGIFFLAGS
            except OSError:
                continue
            if not (flags & 0x1 and flags & 0x40) or flags & 0x8:
                continue
            try:
                fcntl.ioctl(sock, 0x8915, req)  # SIOCGIFADDR: has an IPv4 address
                return True
            except OSError:
                if name in inet6:
                    return True
        return False
    finally:
        sock.close()


def damage_newest(folder):
    """Cuts the most recently written data file to its first 10 bytes (a write that died)."""
    files = [os.path.join(folder, f) for f in os.listdir(folder) if f.startswith("GameData")]
    if not files:
        raise Failure("damage-save: no data file in " + folder)
    newest = max(files, key=lambda f: (os.stat(f).st_mtime_ns, f))
    with open(newest, "r+b") as f:
        f.truncate(10)


# --- the session file -----------------------------------------------------------------------

class Session:
    def __init__(self, path, defines):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.seed, self.clock, self.exit, self.args = "7", "1767225600", 0, []
        self.env = {}
        self.steps = []      # (line number, kind, payload) in order; dumps and checks
        self.final = []      # (line number, kind, regex) checked on the whole output
        self.shots = []      # (line number, file name)
        self.parts = [[]]    # the game scripts: one per launch of the game ("restart")
        self.damage = set()  # launches before which the newest data file is cut short
        self.steps = []      # (line number, kind, payload) in order; dumps and checks
        self.final = []      # (line number, kind, regex) checked on the whole output
        self.shots = []      # (line number, file name)
        with open(path) as f:
            lines = f.read().splitlines()
        for number, text in self.expand(lines, defines):
            word, _, rest = text.partition(" ")
            rest = rest.strip()
            if word == "@seed":
                self.seed = rest
            elif word == "@clock":
                self.clock = rest
            elif word == "@exit":
                self.exit = int(rest)
            elif word == "@arg":
                self.args.append(rest)
            elif word == "@env":
                name, _, value = rest.partition("=")
                self.env[name] = value
            elif word == "@each":
                pass
            elif word == "restart":
                self.parts.append([])
            elif word == "damage-save":
                if len(self.parts) < 2 or self.parts[-1]:
                    raise Failure("%s:%d: damage-save goes right after restart" % (self.path, number))
                self.damage.add(len(self.parts) - 1)
            elif word == "shot":
                name = "%02d_%s.png" % (len(self.shots) + 1, rest)
                self.shots.append((number, name))
                self.parts[-1].append("screenshot @ART@/" + name)
            elif word in ("expect-output", "expect-no-output"):
                self.final.append((number, word, rest))
            elif word.startswith("expect") or word == "capture":
                self.steps.append((number, word, rest))
            else:
                if word in ("dump-state", "dump-hand", "dump-scene"):
                    self.steps.append((number, word, None))
                self.parts[-1].append(text)

    def expand(self, lines, defines):
        """Placeholders, comments, 'when EXPR: LINE' and 'repeat N' ... 'end' blocks."""
        out, stack = [], [[]]
        for number, raw in enumerate(lines, 1):
            line = raw
            for k, v in defines.items():
                line = line.replace("${%s}" % k, v)
            if "${" in line:
                raise Failure("%s:%d: undefined placeholder in: %s" % (self.path, number, raw))
            if line.lstrip().startswith(("expect", "capture")):
                text = line.split(" #", 1)[0].strip()  # regular expressions may hold '#'
            else:
                text = line.split("#", 1)[0].strip()
            if not text:
                continue
            if text.startswith("when "):
                cond, sep, text = text[5:].partition(":")
                if not sep:
                    raise Failure("%s:%d: 'when' needs 'EXPR: LINE'" % (self.path, number))
                if not self.evaluate(cond, number):
                    continue
                text = text.strip()
            if text.startswith("repeat "):
                stack.append([int(self.evaluate(text[7:], number))])
                continue
            if text == "end":
                if len(stack) < 2:
                    raise Failure("%s:%d: 'end' without 'repeat'" % (self.path, number))
                block = stack.pop()
                stack[-1].extend(block[1:] * block[0])
                continue
            stack[-1].append((number, text))
        if len(stack) != 1:
            raise Failure("%s: 'repeat' without 'end'" % self.path)
        return stack[0]

    def evaluate(self, expr, number):
        try:
            return eval(expr, {"__builtins__": SAFE_BUILTINS}, {})
        except Exception as e:
            raise Failure("%s:%d: cannot evaluate %s: %s" % (self.path, number, expr, e))


# --- the output -----------------------------------------------------------------------------

def split_dumps(lines, kinds):
    """Cuts the output into the dumps that the script asked for, in order."""
    starts = {"dump-state": lambda l: l.startswith(FIRST_STATE_KEY),
              "dump-hand": lambda l: l.startswith("hand:"),
              "dump-scene": lambda l: l.startswith("0 Scene ")}
    belongs = {"dump-state": lambda l: re.match(r"^[A-Za-z_]\w*=", l) is not None,
               "dump-hand": lambda l: True,
               "dump-scene": lambda l: SCENE_LINE.match(l) is not None}
    dumps, i = [], 0
    for kind in kinds:
        while i < len(lines) and not starts[kind](lines[i]):
            i += 1
        if i == len(lines):
            dumps.append(None)
            continue
        block = [lines[i]]
        i += 1
        if kind == "dump-hand":
            if i < len(lines) and lines[i].startswith("variant="):
                block.append(lines[i])
                i += 1
        else:
            while i < len(lines) and belongs[kind](lines[i]) and not starts[kind](lines[i]):
                block.append(lines[i])
                i += 1
        dumps.append(block)
    return dumps


def parse_state(block):
    out = {}
    for l in block:
        k, _, v = l.partition("=")
        out[k] = v
    return out


def parse_hand(block):
    if block[0].strip() == "hand: no table":
        return {"cards": "0", "hand": "", "table": "none"}
    cards = block[0][len("hand:"):].split()
    fields = {}
    if len(block) > 1:
        for kv in block[1].split():
            k, _, v = kv.partition("=")
            fields[k] = v
    fields["cards"] = str(sum(1 for c in cards if c != "-"))
    fields["hand"] = " ".join(cards)
    return fields


def parse_scene(block):
    """Nodes as dicts with 'shown' = the node and all its ancestors are visible."""
    nodes, shown_at = [], []
    for l in block:
        m = SCENE_LINE.match(l)
        depth, cls, name, visible, pos, rest = m.groups()
        depth = int(depth)
        del shown_at[depth:]
        parent_shown = shown_at[-1] if shown_at else True
        shown = parent_shown and visible == "1"
        shown_at.append(shown)
        node = {"class": cls, "name": name, "visible": visible, "pos": pos, "shown": shown,
                "disabled": "0", "selected": "0", "line": l}
        rest = rest or ""
        t = re.search(r'text="((?:[^"\\]|\\.)*)"', rest)
        if t:
            node["text"] = t.group(1)
            rest = rest[:t.start()] + rest[t.end():]
        for word in rest.split():
            if word in ("disabled", "selected", "empty"):
                node[word] = "1"
            elif "=" in word:
                k, _, v = word.partition("=")
                node[k] = v
        nodes.append(node)
    return nodes


def split_words(text):
    """Splits at blanks outside {expressions} and "quotes"."""
    words, word, depth, quote = [], "", 0, False
    for ch in text:
        if ch == '"' and depth == 0:
            quote = not quote
        elif ch == "{" and not quote:
            depth += 1
        elif ch == "}" and not quote and depth:
            depth -= 1
        if ch.isspace() and depth == 0 and not quote:
            if word:
                words.append(word)
            word = ""
        else:
            word += ch
    if word:
        words.append(word)
    return words


def value_of(text, captures, where):
    """Replaces every {expression} in text by its value (captures are its variables)."""
    out, i = "", 0
    while i < len(text):
        if text[i] != "{":
            out += text[i]
            i += 1
            continue
        depth, j = 0, i
        while j < len(text):
            depth += {"{": 1, "}": -1}.get(text[j], 0)
            if depth == 0:
                break
            j += 1
        expr = text[i + 1:j]
        try:
            out += str(eval(expr, {"__builtins__": SAFE_BUILTINS}, dict(captures)))
        except Exception as e:  # a typo in the session file
            raise Failure("%s: cannot evaluate {%s}: %s" % (where, expr, e))
        i = j + 1
    return out


def compare(actual, op, expected, where, key):
    if len(expected) >= 2 and expected[0] == expected[-1] == '"':
        expected = expected[1:-1]
    if actual is None:
        raise Failure("%s: %s is not in the dump" % (where, key))
    if op == "~":
        ok = re.search(expected, actual) is not None
    elif op in ("=", "!="):
        ok = (actual == expected) == (op == "=")
    else:
        try:
            a, e = float(actual), float(expected)
        except ValueError:
            raise Failure("%s: %s=%s is not a number" % (where, key, actual))
        ok = {"<": a < e, "<=": a <= e, ">": a > e, ">=": a >= e}[op]
    if not ok:
        raise Failure("%s: expected %s %s %s, got %s" % (where, key, op, expected, actual))


def check(session, output, status, artdir):
    lines = output.splitlines()
    problems = []
    if status != session.exit:
        problems.append("exit status %d, expected %d" % (status, session.exit))
    kinds = [k for _, k, p in session.steps if p is None]
    dumps = split_dumps(lines, kinds)
    captures = {}
    last = {"fields": None, "scene": None, "dump": None}
    di = 0
    for number, kind, payload in session.steps:
        where = "%s:%d" % (os.path.basename(session.path), number)
        try:
            if payload is None:
                block = dumps[di]
                di += 1
                if block is None:
                    raise Failure("%s: %s printed nothing" % (where, kind))
                if kind == "dump-state":
                    last["fields"] = parse_state(block)
                elif kind == "dump-hand":
                    last["fields"] = parse_hand(block)
                else:
                    last["scene"] = parse_scene(block)
                last["dump"] = kind
                continue
            if kind in ("expect", "capture", "expect-cards"):
                fields = last["fields"]
                if fields is None:
                    raise Failure("%s: %s before any dump-state or dump-hand" % (where, kind))
                if kind == "expect-cards":
                    compare(fields["cards"], "=", payload, where, "cards")
                    continue
                for item in split_words(payload):
                    m = COMPARE.match(value_of(item, captures, where) if kind == "expect" else item)
                    if not m:
                        raise Failure("%s: cannot read '%s'" % (where, item))
                    key, op, val = m.groups()
                    if kind == "capture":
                        if fields.get(val) is None:
                            raise Failure("%s: %s is not in the dump" % (where, val))
                        v = fields[val]
                        captures[key] = int(v) if re.match(r"^-?\d+$", v) else v
                    else:
                        compare(fields.get(key), op, val, where, key)
                continue
            scene = last["scene"]
            if scene is None:
                raise Failure("%s: %s before any dump-scene" % (where, kind))
            words = [value_of(w, captures, where) for w in split_words(payload)]
            if kind == "expect-node":
                name, conds = words[0], words[1:]
                found = [n for n in scene if n["name"] == name and n["shown"]]
                if not found:
                    raise Failure("%s: no shown node named %s" % (where, name))
                errors = []
                for node in found:
                    try:
                        for c in conds:
                            m = COMPARE.match(c)
                            if not m:
                                raise Failure("%s: cannot read '%s'" % (where, c))
                            key, op, val = m.groups()
                            compare(node.get(key), op, val, where, name + "." + key)
                        break
                    except Failure as e:
                        errors.append(str(e))
                else:
                    raise Failure(errors[0])
            elif kind == "expect-hidden":
                if any(n["name"] == words[0] and n["shown"] for n in scene):
                    raise Failure("%s: node %s is shown" % (where, words[0]))
            elif kind == "expect-class":
                if not any(n["class"] == words[0] and n["shown"] for n in scene):
                    raise Failure("%s: no shown node of class %s" % (where, words[0]))
            elif kind == "expect-no-class":
                if any(n["class"] == words[0] and n["shown"] for n in scene):
                    raise Failure("%s: a node of class %s is shown" % (where, words[0]))
            else:
                raise Failure("%s: unknown check %s" % (where, kind))
        except Failure as e:
            problems.append(str(e))
    for number, kind, regex in session.final:
        hit = any(re.search(regex, l) for l in lines)
        if hit != (kind == "expect-output"):
            problems.append("%s:%d: %s %s" % (os.path.basename(session.path), number,
                                              "no output line matches" if not hit else "an output line matches",
                                              regex))
    for number, name in session.shots:
        path = os.path.join(artdir, name)
        if not os.path.exists(path):
            problems.append("%s:%d: screenshot %s was not written" % (session.path, number, name))
        elif png_is_flat(path):
            problems.append("%s:%d: screenshot %s is one flat colour" % (session.path, number, name))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("session")
    ap.add_argument("--define", action="append", default=[])
    ap.add_argument("--artifacts", default=None, help="folder for screenshots (default: a temp folder)")
    ap.add_argument("--keep", action="store_true", help="keep the data folder and print where")
    ap.add_argument("--show", action="store_true", help="print the game's output (for writing sessions)")
    a = ap.parse_args()
    a.binary = os.path.abspath(a.binary)
    defines = dict(d.split("=", 1) for d in a.define)
    server = None
    with open(a.session) as f:
        if "${SERVER}" in f.read():
            server = FakeServer()
            defines["SERVER"] = server.url
            defines["ONLINE"] = "1" if host_is_online() else "0"
    try:
        session = Session(a.session, defines)
    except Failure as e:
        print(e)
        return 1
    work = tempfile.mkdtemp(prefix="kv-e2e-")
    tag = session.name + "".join("_" + v for k, v in defines.items() if k not in ("SERVER", "ONLINE"))
    artdir = os.path.abspath(a.artifacts and os.path.join(a.artifacts, tag) or os.path.join(work, "shots"))
    shutil.rmtree(artdir, ignore_errors=True)
    os.makedirs(artdir, exist_ok=True)
    out, err, status, cmd = "", "", 0, []
    data = os.path.join(work, "data")
    extra = [w for arg in session.args for w in arg.split()]
    for number, part in enumerate(session.parts, 1):
        if number - 1 in session.damage:
            damage_newest(data)
        # The script stays in the work folder, so --keep leaves everything the run read.
        script = os.path.join(work, "session%d.script" % number)
        with open(script, "w") as f:
            f.write(game.script_text(l.replace("@ART@", artdir) for l in part))
        cmd = game.command(a.binary, data, script, seed=session.seed, clock=session.clock, extra=extra)
        r = game.run(a.binary, data, script_path=script, seed=session.seed, clock=session.clock, extra=extra,
                     env=session.env, cwd=work, timeout=None)
        out += r.out
        err += r.err
        status = r.status
        if number < len(session.parts) and status != 0:
            break  # a launch before a restart failed: the check reports the status
    if server:
        server.stop()
        out += "".join("http-request %s\n" % r for r in server.requests)
    problems = check(session, out, status, artdir)
    if a.show:
        print(out)
    if problems:
        print("session %s FAILED:" % tag)
        for p in problems:
            print("  " + p)
        print("--- command: " + " ".join(cmd))
        print("--- stdout (last 150 lines)")
        print("\n".join(out.splitlines()[-150:]))
        # sanitizer reports first: they are long and the tail would cut them off
        lines = err.splitlines()
        report = [i for i, l in enumerate(lines) if l.startswith(("WARNING: ThreadSanitizer", "==", "SUMMARY:"))
                  or "runtime error:" in l]
        if report:
            print("--- sanitizer report (stderr from line %d)" % (report[0] + 1))
            print("\n".join(lines[report[0]:report[0] + 120]))
        print("--- stderr (last 60 lines)")
        print("\n".join(lines[-60:]))
    else:
        print("session %s ok (%d checks, screenshots in %s)" % (tag, len(session.steps), artdir))
    if a.keep:
        print("data kept in " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
