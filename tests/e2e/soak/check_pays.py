#!/usr/bin/env python3
"""Checks the pay of every round a soak run logged against the paytables.

Each log line is "variant bet win n/s n/s n/s n/s n/s" (card number 1-13, suit 0-3). The hands are
ranked by the table's own end-to-end checker (tests/e2e/table/check_round.py), which does not use
the game's code.   Usage: check_pays.py LOG
"""
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "table"))
from check_round import JACKPOT, MAX_BET, natural_multiplier, wild_multiplier  # noqa: E402


def expected_win(variant, bet, cards):
    mult = wild_multiplier(variant, cards) if variant in (10005, 10006) else natural_multiplier(variant, cards)
    if mult == "royal":
        return JACKPOT[variant] if bet == MAX_BET[variant] else bet * 250
    return bet * mult


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with open(sys.argv[1]) as f:
        rows = [l.split() for l in f if l.strip()]
    if not rows:
        print("check_pays: the log is empty")
        return 1
    wrong, paid = [], Counter()
    for number, row in enumerate(rows, 1):
        variant, bet, win = int(row[0]), int(row[1]), int(row[2])
        cards = [tuple(int(x) for x in c.split("/")) for c in row[3:]]
        want = expected_win(variant, bet, cards)
        if win > 0:
            paid[variant] += 1
        if win != want:
            wrong.append("round %d: variant %d bet %d hand %s won %d, the paytable says %d"
                         % (number, variant, bet, " ".join(row[3:]), win, want))
    for w in wrong[:20]:
        print(w)
    print("check_pays: %d rounds, %d paid, %d wrong" % (len(rows), sum(paid.values()), len(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
