#!/usr/bin/env python3
"""The game inside a Java VM at its edges: reports from host threads while it starts and quits,
and a second start from the host while it runs.

    edges_jvm.py LAUNCHER BINARY HOSTS

LAUNCHER is build/bin/kestravane-jvm, BINARY the plain game (it reads the state afterwards),
HOSTS the folder of the compiled test hosts (hosts/storm is used).

  settings    four Java threads read settings from before the start to the end (under
              AddressSanitizer a read racing the start is a reported fault)
  purchases   four Java threads report 1-coin purchases while the game runs and quits: every
              purchase whose call returned is on disk, every refused one is not
  restart     a second nativeMain while the game runs is refused with status 1 and the running
              game keeps its purchases, its state and its callbacks
  buy-quit    Buy Chips with the Java host, then quit at once: the 500 chips are on disk, or
              the host was told they were refused and they are not
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

LAUNCHER, BINARY, HOSTS = sys.argv[1], sys.argv[2], sys.argv[3]
TIME_LIMIT = 120


def run(program, data, script, env=None, extra=()):
    """(status, stdout, stderr) of `program` on `data`; status None when it ran out of time."""
    return game.run(program, data, script, seed=5, extra=extra, env=env, timeout=TIME_LIMIT)


def storm(mode, data, script, delay=None):
    options = "-Dkestravane.storm=%s" % mode
    if delay is not None:
        options += " -Dkestravane.storm.delay=%d" % delay
    return run(LAUNCHER, data, script, env={"KESTRAVANE_HOST_CLASSES": os.path.join(HOSTS, "storm"),
                                            "KESTRAVANE_JAVA_OPTIONS": options})


def money(data):
    status, out, err = run(BINARY, data, "dump-state\nquit\n")
    m = re.search(r"^record_money=(-?\d+)$", out, re.M)
    if status != 0 or not m:
        raise AssertionError("state read failed (%s): %s %s" % (status, out[-500:], err[-500:]))
    return int(m.group(1))


def case_settings(data):
    status, out, err = storm("settings", data, "wait 1\nopen-table 10001\nframes 5\nquit\n")
    m = re.search(r"storm settings: (\d+) settings read", out)
    assert status == 0, "status %s: %s" % (status, err[-1500:])
    assert m and int(m.group(1)) > 0, out[-500:]
    return "%s settings read by host threads" % m.group(1)


def case_purchases(data):
    runs = []
    for _ in range(3):
        before = money(data)
        status, out, err = storm("purchases", data, "wait 0.3\nquit\n")
        assert status == 0, "status %s: %s" % (status, err[-1500:])
        m = re.search(r"storm purchases: (\d+) taken, (\d+) refused", out)
        assert m, out[-500:]
        taken, refused = int(m.group(1)), int(m.group(2))
        after = money(data)
        assert after == before + taken, "%d on disk, expected %d + %d taken (%d refused)" % (
            after, before, taken, refused)
        runs.append("%d taken/%d refused" % (taken, refused))
    return "every taken purchase saved: " + ", ".join(runs)


def case_restart(data):
    script = "await-host 20\ndump-state\ndump-host\nquit\n"
    status, out, err = storm("restart", data, script, delay=300)
    assert status == 0, "status %s: %s %s" % (status, out[-800:], err[-1500:])
    assert "storm restart: second start ended with status 1" in out, out[-800:]
    assert "already running in this process" in err, err[-800:]
    assert "no handler for host callback" not in out + err, "a callback was lost"
    assert "has not launched" not in out, "the running game lost its instance"
    m = re.search(r"^record_money=(\d+)$", out, re.M)
    assert m and int(m.group(1)) == 507, out[-800:]
    assert money(data) == 507
    return "second start refused, the running game credited 7 after it"


def case_buy_quit(data):
    seen = []
    # Quit in the frame of the tap, a few frames later, and once the purchase has arrived.
    for after_tap in ["", "frames 1\n", "frames 3\n", "wait 0.2\n", "await-host 10\n"]:
        before = money(data)
        status, out, err = run(LAUNCHER, data, "wait 1\ntap-node buyItem\n" + after_tap + "quit\n")
        taken = re.search(r"^\[host-java\] purchase jvm-\S+ taken$", out, re.M) is not None
        refused = re.search(r"^\[host-java\] purchase jvm-\S+ refused:", out, re.M) is not None
        assert taken != refused, "the host learnt %s" % ("both" if taken else "nothing")
        after = money(data)
        expected = before + (0 if refused else 500)
        assert status == 0, "status %s: %s" % (status, err[-800:])
        assert after == expected, "%d on disk, expected %d (%s)" % (after, expected, "refused" if refused else "taken")
        seen.append("refused" if refused else "saved")
    return ", ".join(seen)


def main():
    failed = 0
    for name, case in [("settings", case_settings), ("purchases", case_purchases), ("restart", case_restart),
                       ("buy-quit", case_buy_quit)]:
        data = tempfile.mkdtemp(prefix="kv-jvm-edges-")
        try:
            verdict = "ok: " + case(data)
        except AssertionError as e:
            verdict = "FAILED: %s" % e
            failed += 1
        finally:
            subprocess.run(["rm", "-rf", data])
        print("%-10s %s" % (name, verdict), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
