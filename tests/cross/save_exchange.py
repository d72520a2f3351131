#!/usr/bin/env python3
"""A save written by one build of the game opens in another with the same state.

    save_exchange.py WRITER READER

WRITER and READER are game programs (for example the native build and a launcher of a build for
another processor under its emulator). The writer plays a few rounds, buys chips, and leaves a
round in the middle of its draw; the reader opens the same data directory and must read every
persisted value as the writer last printed it, and the open round with the same cards. The reader
then plays the round to its end and the writer opens the result again.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import launched_game as game  # noqa: E402
VARIANT = 10007


def run(binary, data, lines, seed):
    return game.run_ok(binary, data, lines, seed=seed, timeout=300)


def last_state(out):
    """The key=value lines of the last dump-state (it starts with its first key)."""
    lines = out.splitlines()
    starts = [i for i, l in enumerate(lines) if l.startswith("game_states_level=")]
    if not starts:
        raise SystemExit("no dump-state in:\n" + out)
    state = {}
    for line in lines[starts[-1]:]:
        if "=" not in line or line.startswith(("hand", "mistake ")):
            break
        k, v = line.split("=", 1)
        state[k] = v
    return state


def last_hand(out):
    lines = out.splitlines()
    hands = [i for i, l in enumerate(lines) if l.startswith("hand:")]
    if not hands:
        raise SystemExit("no dump-hand in:\n" + out)
    i = hands[-1]
    return lines[i] + "\n" + (lines[i + 1] if i + 1 < len(lines) else "")


LAUNCHES = "game_states_lauch_count"


def launched_again(state):
    """The state as the next start of the game reads it: one launch more."""
    after = dict(state)
    if LAUNCHES in after:
        after[LAUNCHES] = str(int(after[LAUNCHES]) + 1)
    return after


def same(what, a, b, who):
    if a != b:
        if isinstance(a, dict):
            keys = sorted(set(a) | set(b))
            diff = ["  %s: %r -> %r" % (k, a.get(k), b.get(k)) for k in keys if a.get(k) != b.get(k)]
            raise SystemExit("%s differ after %s:\n%s" % (what, who, "\n".join(diff)))
        raise SystemExit("%s differ after %s:\n%r\n%r" % (what, who, a, b))


def exchange(writer, reader, data):
    play = ["open-table %d" % VARIANT, "frames 2"]
    for _ in range(3):
        play += ["tap-node btnBetMax", "frames 2", "tap-node btnDeal", "wait 1.5", "tap-node btnDeal", "wait 2"]
    # a purchase, then a round left between its deal and its draw
    play += ["host-pay 500 x-order x-goods", "frames 5",
             "tap-node btnBetMax", "frames 2", "tap-node btnDeal", "wait 1.5",
             "dump-hand", "dump-state", "quit"]
    written = run(writer, data, play, seed=11)
    state, hand = last_state(written), last_hand(written)

    look = ["dump-state", "open-table %d" % VARIANT, "frames 2", "wait 1.5", "dump-hand", "quit"]
    read = run(reader, data, look, seed=99)  # another seed: nothing may be dealt anew
    same("persisted values", launched_again(state), last_state(read.split("hand:")[0]), "reading the save")
    same("open rounds", hand, last_hand(read), "reading the save")

    finish = ["open-table %d" % VARIANT, "frames 2", "wait 1.5", "tap-node btnDeal", "wait 2",
              "dump-hand", "dump-state", "quit"]
    done = run(reader, data, finish, seed=99)
    back = run(writer, data, ["dump-state", "quit"], seed=5)
    same("persisted values", launched_again(last_state(done)), last_state(back), "the round ended on the other build")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    writer, reader = sys.argv[1:]
    with tempfile.TemporaryDirectory() as work:
        exchange(writer, reader, os.path.join(work, "one-way"))
        exchange(reader, writer, os.path.join(work, "other-way"))
    print("save exchange: ok both ways")


if __name__ == "__main__":
    main()
