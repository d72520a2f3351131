#!/usr/bin/env python3
"""Checks of the real binary around interruptions and a second copy. The seed gives a paying draw.

    critical_checks.py BINARY interrupted-rounds | second-copy | recall | bet-keys

interrupted-rounds: a round quit in the middle of its deal or draw animation and reopened in a
new process ends with the cards (and the pay) of the same round played through without a stop.
second-copy: a second copy on a data directory in use exits with status 1, one line naming the
directory, and changes no file there.
recall: after twelve rounds dump-recall lists the ten newest, newest first, each consistent with
itself and with the round after it.
bet-keys: the desktop bet keys (Up, Down, +, -) move coins between the credits and the stake the
way the buttons do: after Bet Max and four Downs, quitting and launching again, and after Up and a
kill, the credits and the stake on the table still add up to what the player had.
"""
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

CLOCK = game.CLOCK
SEED = 4  # gives a paying draw


def run(binary, data, lines, seed=SEED):
    """The output of a run that must end with status 0."""
    return game.run_ok(binary, data, lines, seed=seed)


def hands(out):
    """(cards as suit_number, fields) of every dump-hand read-out."""
    lines = out.splitlines()
    result = []
    for i, line in enumerate(lines):
        if line.startswith("hand:") and i + 1 < len(lines):
            cards = ["_".join(c.split("_")[:2]) for c in line.split()[1:]]
            result.append((cards, dict(kv.split("=") for kv in lines[i + 1].split())))
    return result


def money(out):
    values = [int(l.split("=")[1]) for l in out.splitlines() if l.startswith("record_money=")]
    return values[-1]


def interrupted_rounds(binary):
    variant = 10007
    deal = ["open-table %d" % variant, "frames 2", "tap-node btnBetMax", "frames 1", "tap-node btnDeal"]
    draw = deal + ["wait 1", "tap-node btnDeal"]
    finish = ["wait 1.5", "dump-hand", "dump-state", "quit"]
    reopen = ["open-table %d" % variant, "frames 2", "wait 1.5", "dump-hand", "dump-state", "quit"]
    work = tempfile.mkdtemp(prefix="kv-interrupt-")
    failures = []
    try:
        whole = run(binary, os.path.join(work, "whole"), deal + ["wait 1", "dump-hand", "tap-node btnDeal"] + finish)
        (dealt, _), (final, final_fields) = hands(whole)
        final_money = money(whole)
        # Frames after the press at which the game stops (the animation lasts 36 frames).
        cases = [("deal", 1), ("deal", 7), ("deal", 20), ("deal", 35),
                 ("draw", 1), ("draw", 6), ("draw", 13), ("draw", 30)]
        for phase, frames in cases:
            data = os.path.join(work, "%s_%d" % (phase, frames))
            run(binary, data, (deal if phase == "deal" else draw) + ["frames %d" % frames, "quit"])
            out = run(binary, data, reopen, seed=12345)  # another seed: nothing may be chosen anew
            (cards, fields), = hands(out)
            want = dealt if phase == "deal" else final
            ok = cards == want
            if phase == "draw":
                ok = ok and int(fields["curWin"]) == int(final_fields["curWin"]) and money(out) == final_money \
                    and fields["roundState"] == "0" and fields["isBetPlaced"] == "0"
            else:
                ok = ok and fields["roundState"] == "1" and fields["isBetPlaced"] == "1"
            print("%-4s stopped %2d frames in: %s %s (win %s, credits %d)" %
                  (phase, frames, "ok" if ok else "FAILED", cards, fields["curWin"], money(out)))
            if not ok:
                failures.append("%s/%d: %s %s, expected %s win %s credits %d" %
                                (phase, frames, cards, fields, want, final_fields["curWin"], final_money))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("interrupted-rounds:", f)
    return 1 if failures else 0


def listing(directory):
    return sorted((n, os.stat(os.path.join(directory, n)).st_size, os.stat(os.path.join(directory, n)).st_mtime_ns)
                  for n in os.listdir(directory))


def second_copy(binary):
    work = tempfile.mkdtemp(prefix="kv-second-")
    data = os.path.join(work, "data")
    script = os.path.join(work, "long.kvs")
    with open(script, "w") as f:
        f.write(game.script_text(["open-table 10001"] + ["wait 60"] * 2000 + ["quit"]))
    first = game.start(game.command(binary, data, script, seed=None))
    try:
        # The first copy holds the lock and has written its first frame.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not any(n.startswith("GameData") for n in
                                                      (os.listdir(data) if os.path.isdir(data) else [])):
            time.sleep(0.01)
        time.sleep(0.2)
        first.send_signal(19)  # SIGSTOP: its files stay as they are while the second copy runs
        before = listing(data)
        r = game.run(binary, data, seed=None, clock=None, extra=["--frames", "30"], timeout=60)
        after = listing(data)
        lines = [l for l in (r.out + r.err).splitlines() if l.strip()]
        ok = r.status == 1 and len(lines) == 1 and data in lines[0] and "another copy" in lines[0] \
            and before == after and first.poll() is None
        print("second copy: status %s, %r, files %s" % (r.status, lines, "unchanged" if before == after else "CHANGED"))
        first.send_signal(18)  # SIGCONT
        return 0 if ok else 1
    finally:
        first.kill()
        first.wait()
        shutil.rmtree(work, ignore_errors=True)


LINE = re.compile(r"^recall (\d+) variant=(\d+) bet=(\d+) dealt=((?:[A2-9TJQK][HSCD],){4}[A2-9TJQK][HSCD]) "
                  r"held=([01]{5}) final=((?:[A2-9TJQK][HSCD],){4}[A2-9TJQK][HSCD]) win=(\d+) credits=(-?\d+)->(-?\d+) draw=table$")
RANKS = "A23456789TJQK"
SUITS = "HSCD"


def recall(binary):
    work = tempfile.mkdtemp(prefix="kv-recall-")
    try:
        lines = ["open-table 10001", "frames 2"]
        for i in range(12):
            lines += ["tap-node btnBetMax", "frames 1", "tap-node btnDeal", "wait 1", "tap-node btnHold%d" % (i % 5 + 1),
                      "frames 1", "tap-node btnDeal", "wait 1.5"]
        out = run(binary, os.path.join(work, "data"), lines + ["dump-hand", "dump-recall", "quit"])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    records = [l for l in out.splitlines() if l.startswith("recall ")]
    (last, _), = hands(out)
    errors = []
    parsed = []
    for k, line in enumerate(records, 1):
        m = LINE.match(line)
        if not m or int(m.group(1)) != k:
            errors.append("bad line %d: %s" % (k, line))
            continue
        _, variant, bet, dealt, held, final, win, before, after = m.groups()
        dealt, final = dealt.split(","), final.split(",")
        if variant != "10001" or bet != "5" or int(after) != int(before) - 5 + int(win):
            errors.append("inconsistent: " + line)
        if any(held[i] == "1" and dealt[i] != final[i] for i in range(5)):
            errors.append("a held card changed: " + line)
        parsed.append((int(before), int(after), final))
    if len(records) != 10:
        errors.append("expected 10 records, got %d" % len(records))
    for newer, older in zip(parsed, parsed[1:]):
        if newer[0] != older[1]:
            errors.append("records out of order: %s after %s" % (newer, older))
    as_text = lambda c: RANKS[int(c.split("_")[1]) - 1] + SUITS[int(c.split("_")[0])]
    if parsed and parsed[0][2] != [as_text(c) for c in last]:
        errors.append("the newest record is not the last hand: %s vs %s" % (parsed[0][2], last))
    print("\n".join(records))
    for e in errors:
        print("recall:", e)
    return 1 if errors else 0


def stake_in(state_line_values, key):
    """The stake a saved round holds on the table (0 when none is placed)."""
    fields = state_line_values.get(key, "").split(";")
    if len(fields) < 18 or fields[15] != "1":
        return 0
    return int(fields[6])


def state_values(out):
    """The last dump-state block of the output as a dict."""
    values = {}
    for line in out.splitlines():
        key, sep, value = line.partition("=")
        if sep and not line.startswith(("hand:", "variant=")):
            if key == "game_states_level":
                values = {}
            values[key] = value
    return values


def bet_keys(binary):
    errors = []
    cases = [(10001, "game_jackorbetter", ["Down"] * 4), (10008, "game_doubledoublebonus", ["Down"] * 4),
             (10004, "game_aceandeight", ["minus", "Down", "=", "minus"])]
    for variant, key, presses in cases:
        data = tempfile.mkdtemp(prefix="kv-betkeys-")
        try:
            session = ["open-table %d" % variant, "frames 2", "tap-node btnBetMax", "frames 1"]
            for name in presses:
                session += ["press %s" % ("-" if name == "minus" else name), "frames 1"]
            session += ["quit"]
            for launch in range(1, 4):
                run(binary, data, session)
                state = state_values(run(binary, data, ["dump-state", "quit"]))
                total = int(state["record_money"]) + stake_in(state, key)
                if total != 500:
                    errors.append("%d, launch %d: credits %s + stake %d = %d, not 500" %
                                  (variant, launch, state["record_money"], stake_in(state, key), total))
        finally:
            shutil.rmtree(data, ignore_errors=True)
    # Up, then the game is killed before it could leave the table.
    for variant, key in [(10001, "game_jackorbetter"), (10007, "game_doublebonus")]:
        data = tempfile.mkdtemp(prefix="kv-betkeys-")
        try:
            lines = ["clock %d" % CLOCK, "open-table %d" % variant, "frames 2", "tap-node btnBetOne", "frames 1",
                     "press Up", "frames 2", "press =", "frames 2", "wait 30", "quit"]
            with game.script_file(lines) as path:
                p = game.start(game.command(binary, data, path, seed=SEED, clock=None))
                time.sleep(2.0)
                p.kill()
                p.wait()
            state = state_values(run(binary, data, ["dump-state", "quit"]))
            total = int(state["record_money"]) + stake_in(state, key)
            if total != 500:
                errors.append("%d, killed after Up: credits %s + stake %d = %d, not 500" %
                              (variant, state["record_money"], stake_in(state, key), total))
        finally:
            shutil.rmtree(data, ignore_errors=True)
    for e in errors:
        print("bet-keys:", e)
    return 1 if errors else 0


def main():
    modes = {"interrupted-rounds": interrupted_rounds, "second-copy": second_copy, "recall": recall,
             "bet-keys": bet_keys}
    if len(sys.argv) != 3 or sys.argv[2] not in modes:
        print(__doc__)
        return 2
    return modes[sys.argv[2]](sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
