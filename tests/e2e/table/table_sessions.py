#!/usr/bin/env python3
"""Scripted sessions of the real binary (headless) at the play table.

    table_sessions.py round BINARY VARIANT [SEED]   one round with the advisor's holds, paid as
                                                   the paytable says (check_round.py)
    table_sessions.py resume BINARY VARIANT        a round left with the back key comes back with
                                                   the same five cards in the same slots, still
                                                   holding, and no second stake taken
    table_sessions.py queued-keys BINARY [SEED]    keys typed while the cards move are kept and
                                                   played in order: the same seed gives the same
                                                   rounds whether the keys waited or not
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402
from check_round import check as check_round  # noqa: E402


def play(binary, work, name, lines, seed):
    """The output of a session on a data directory of its own; exits with everything the game
    printed when it did not end with status 0."""
    r = game.run(binary, os.path.join(work, name), lines, seed=seed)
    if r.status != 0:
        print("%s: the binary failed (status %s)" % (name, r.status))
        print(r.out + r.err)
        sys.exit(1)
    return r.out


def round_session(binary, variant, seed=7):
    # enter the table, stake the maximum, deal, draw with the advisor's holds
    lines = ["open-table %d" % variant, "frames 5", "dump-hand",
             "tap-node btnBetMax", "frames 2",
             "tap-node btnDeal", "wait 1.5", "dump-hand",
             "tap-node btnDeal", "wait 1.5", "dump-hand", "quit"]
    with game.work_dir("kv-round-") as work:
        return check_round(play(binary, work, "round", lines, seed))


def fields(text):
    return dict(kv.split("=") for kv in text.split())


def resume_session(binary, variant):
    lines = ["open-table %d" % variant, "frames 5",
             "tap-node btnBetMax", "frames 2",
             "tap-node btnDeal", "wait 1.5",
             "tap-node btnHold2", "frames 2", "dump-hand",
             "key back", "frames 5",
             "open-table %d" % variant, "frames 5", "dump-hand", "quit"]
    with game.work_dir("kv-resume-") as work:
        out = play(binary, work, "resume", lines, seed=5)
    lines = out.splitlines()
    dumps = [(lines[i], lines[i + 1]) for i, l in enumerate(lines) if l.startswith("hand:") and i + 1 < len(lines)]
    if len(dumps) != 2:
        print("resume: expected two dump-hand read-outs:", dumps)
        print(out)
        return 1
    (before_cards, before), (after_cards, after) = dumps
    b, a = fields(before), fields(after)
    # Card texts carry the flags: the same text means the same card, face up, with the same hold.
    ok = before_cards == after_cards and b["roundState"] == "1" and a["roundState"] == "1" \
        and a["credits"] == b["credits"] and a["curBet"] == b["curBet"] and a["isBetPlaced"] == "1" \
        and a["isHoldTouched"] == "1"
    print("resume: %s | %s -> %s" % ("ok" if ok else "FAILED", before_cards, after_cards))
    if not ok:
        print(before, after, sep="\n")
    return 0 if ok else 1


def queued_keys_session(binary, seed=21):
    def keys(pause):
        """`pause` frames between the deal and the holds, and between the draw and the next deal."""
        return ["open-table 10001", "wait 1",
                "press Space", "frames %d" % pause, "press 1", "press 2", "press Space",
                "frames %d" % pause, "press Space", "wait 4",
                "press 3", "press Space", "wait 4",
                "dump-recall", "dump-hand", "quit"]

    def rounds(out):
        return [re.sub(r" time=\d*", "", l) for l in out.splitlines() if l.startswith(("recall", "variant="))]

    with game.work_dir("kv-queued-keys-") as work:
        queued = rounds(play(binary, work, "queued", keys(3), seed))
        later = rounds(play(binary, work, "later", keys(150), seed))
    if queued != later:
        print("queued-keys: queued keys played differently")
        print("queued:", *queued, sep="\n")
        print("later:", *later, sep="\n")
        return 1
    # both rounds were played: the holds typed during the deal were kept
    if not any(re.match(r"^recall 2 .*held=11000", l) for l in queued):
        print("queued-keys: the holds were lost", *queued, sep="\n")
        return 1
    if not any(re.match(r"^recall 1 .*held=..1..", l) for l in queued):
        print("queued-keys: the second round's hold was lost", *queued, sep="\n")
        return 1
    print("queued-keys: ok")
    return 0


def main(argv):
    sessions = {"round": (round_session, 2, 3), "resume": (resume_session, 2, 2),
                "queued-keys": (queued_keys_session, 1, 2)}
    if len(argv) < 2 or argv[0] not in sessions or not sessions[argv[0]][1] <= len(argv) - 1 <= sessions[argv[0]][2]:
        print(__doc__)
        return 2
    session, _, _ = sessions[argv[0]]
    binary, numbers = argv[1], [int(a) for a in argv[2:]]
    return session(binary, *numbers)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
