#!/usr/bin/env python3
"""Checks one scripted round of the play table against the paytables.

Reads the output of `kestravane --headless --script` for a round played by table_sessions.py:
three `dump-hand` read-outs (after the table opened, after the deal, after the round was presented).
The final five cards are ranked here, independently of the game's own rules, and the credits
must equal: credits at the start - bet + bet x multiplier (or the jackpot at the maximum bet).
"""
import sys
from collections import Counter
from itertools import combinations

MAX_BET = {10001: 5, 10002: 10, 10003: 15, 10004: 20, 10005: 25, 10006: 30, 10007: 50, 10008: 80}
JACKPOT = {v: 800 * m for v, m in MAX_BET.items()}


def is_straight(numbers):
    if len(set(numbers)) != 5:
        return False
    s = sorted(numbers)
    return s[4] - s[0] == 4 or s == [1, 10, 11, 12, 13]


def natural_rank(cards):
    """Name of the best natural hand of five (number, suit) cards."""
    nums = [n for n, _ in cards]
    flush = len({s for _, s in cards}) == 1
    straight = is_straight(nums)
    counts = sorted(Counter(nums).values(), reverse=True)
    if flush and sorted(nums) == [1, 10, 11, 12, 13]:
        return "royal"
    if flush and straight:
        return "straight_flush"
    if counts[0] == 4:
        quad = [n for n, c in Counter(nums).items() if c == 4][0]
        kicker = [n for n in nums if n != quad][0]
        return ("four", quad, kicker)
    if counts[:2] == [3, 2]:
        return "full_house"
    if flush:
        return "flush"
    if straight:
        return "straight"
    if counts[0] == 3:
        return "three"
    if counts[:2] == [2, 2]:
        return "two_pair"
    if counts[0] == 2:
        pair = [n for n, c in Counter(nums).items() if c == 2][0]
        return ("pair", pair)
    return "nothing"


def natural_multiplier(variant, cards):
    r = natural_rank(cards)
    def high(p, tens):
        return p == 1 or p >= (10 if tens else 11)
    if r == "royal":
        return "royal"
    base = {
        10001: dict(straight_flush=50, four=25, full_house=9, flush=6, straight=4, three=3, two_pair=2, pair=1),
        10002: dict(straight_flush=50, four=25, full_house=6, flush=5, straight=4, three=3, two_pair=2, pair=1),
        10003: dict(straight_flush=200, four=30, full_house=8, flush=8, straight=7, three=3, two_pair=1, pair=1),
        10004: dict(straight_flush=50, four=25, full_house=8, flush=5, straight=4, three=3, two_pair=2, pair=1),
        10007: dict(straight_flush=50, four=50, full_house=10, flush=7, straight=5, three=3, two_pair=1, pair=1),
        10008: dict(straight_flush=50, four=50, full_house=10, flush=6, straight=4, three=3, two_pair=1, pair=1),
    }[variant]
    if isinstance(r, tuple) and r[0] == "four":
        quad, kicker = r[1], r[2]
        if variant == 10004:
            return 80 if quad in (1, 8) else 50 if quad == 7 else 25
        if variant == 10007:
            return 160 if quad == 1 else 80 if quad in (2, 3, 4) else 50
        if variant == 10008:
            if quad == 1:
                return 200 if kicker in (2, 3, 4) else 160
            if quad in (2, 3, 4):
                return 160 if kicker in (1, 2, 3, 4) else 80
            return 50
        return base["four"]
    if isinstance(r, tuple) and r[0] == "pair":
        return 1 if high(r[1], variant == 10002) else 0
    return base.get(r, 0)


def wild_multiplier(variant, cards):
    """Best pay of a deuces-wild hand: try every value for each deuce."""
    naturals = [c for c in cards if c[0] != 2]
    deuces = 5 - len(naturals)
    if deuces == 0 and natural_rank(cards) == "royal":
        return "royal"
    if deuces == 4:
        ace = any(n == 1 for n, _ in naturals)
        return 200 if variant == 10005 or ace else 180
    nat_nums = [n for n, _ in naturals]
    same_suit = len({s for _, s in naturals}) <= 1
    best = 0
    def pay(name):
        table = {
            10005: dict(wild_royal=25, five=15, straight_flush=9, four=5, full_house=3, flush=2, straight=2, three=1),
            10006: dict(wild_royal=25, straight_flush=10, four=5, full_house=3, flush=2, straight=2, three=1),
        }[variant]
        return table.get(name, 0)
    # five of a kind
    if len(set(nat_nums)) <= 1:
        if variant == 10005:
            best = max(best, 15)
        else:
            n = nat_nums[0] if nat_nums else 1
            best = max(best, 80 if n == 1 else 40 if n in (3, 4, 5) else 20)
    # straights and royals: try every run the deuces can fill
    runs = [list(range(lo, lo + 5)) for lo in range(1, 10)] + [[1, 10, 11, 12, 13]]
    for run in runs:
        if len(set(nat_nums)) == len(nat_nums) and all(n in run for n in nat_nums):
            if same_suit:
                best = max(best, pay("wild_royal") if run == [1, 10, 11, 12, 13] else pay("straight_flush"))
            best = max(best, pay("straight"))
    if same_suit:
        best = max(best, pay("flush"))
    counts = sorted(Counter(nat_nums).values(), reverse=True) + [0, 0]
    top = counts[0] + deuces
    if top >= 4:
        best = max(best, pay("four"))
    if counts[0] + counts[1] + deuces >= 5 and top >= 3:
        best = max(best, pay("full_house"))
    if top >= 3:
        best = max(best, pay("three"))
    return best


def parse(output):
    dumps = []
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("hand:") and i + 1 < len(lines):
            cards = [c for c in line[5:].split()]
            fields = dict(kv.split("=") for kv in lines[i + 1].split())
            dumps.append((cards, {k: int(v) for k, v in fields.items()}))
    return dumps


def check(output):
    """0 when the round in `output` paid what the paytable says, 1 (with the reasons) otherwise."""
    dumps = parse(output)
    if len(dumps) < 3:
        print("check_round: expected three dump-hand read-outs, got %d" % len(dumps))
        print(output)
        return 1
    start, dealt, end = dumps[0][1], dumps[1], dumps[-1]
    variant = start["variant"]
    cards = []
    for text in end[0]:
        p = [int(x) for x in text.split("_")]
        cards.append((p[1], p[0]))
    if len(set(cards)) != 5:
        print("check_round: final hand is not five different cards:", end[0])
        return 1
    bet = end[1]["curBet"]
    mult = wild_multiplier(variant, cards) if variant in (10005, 10006) else natural_multiplier(variant, cards)
    if mult == "royal":
        win = JACKPOT[variant] if bet == MAX_BET[variant] else bet * 250
    else:
        win = bet * mult
    expected = start["credits"] - bet + win
    ok = True
    if dealt[1]["roundState"] != 1:
        print("check_round: after the deal the table is not holding:", dealt[1])
        ok = False
    if end[1]["roundState"] != 0 or end[1]["isSettled"] != 0:
        print("check_round: the round did not come back to betting:", end[1])
        ok = False
    if end[1]["curWin"] != win:
        print("check_round: win %d, paytable says %d for %s" % (end[1]["curWin"], win, end[0]))
        ok = False
    if end[1]["credits"] != expected:
        print("check_round: credits %d, expected %d (start %d, bet %d, win %d)"
              % (end[1]["credits"], expected, start["credits"], bet, win))
        ok = False
    print("check_round: variant %d hand %s bet %d win %d credits %d: %s"
          % (variant, " ".join(end[0]), bet, win, end[1]["credits"], "ok" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(check(sys.stdin.read()))
