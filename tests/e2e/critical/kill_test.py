#!/usr/bin/env python3
"""Kills the game at random moments of automatic play and checks that no credit was made or lost.

    kill_test.py BINARY [--kills N] [--workers W] [--seed S] [--keep DIR] [--hands 3,10,100]

Each worker plays on a data directory of its own. A play session is a random script (bets, deals,
holds, draws, leaving and reopening tables with Back or the settings menu, the settings overlay
opened and closed, background and foreground) that is SIGKILLed after a random delay. After
every kill a check run reads the state and opens every table:

  - ledger: credits + the stakes open in the saved rounds = 500 + the lifetime net win + purchases
    (checked before and after the tables are opened, which settles any draw that was cut off);
  - a saved round holding cards comes back with exactly those cards (and holds), and a draw cut
    off in its animation is settled on return with the cards it had chosen.

With --hands every table plays several hands per round (the counts spread over the tables): the
stakes are the bet per hand times the hands, and a cut-off draw comes back with every hand's cards.

When the credits run low a purchase (host-pay) is made in a run of its own that ends normally.
Exit status 0 when every check held and at least N kills landed.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CLOCK = 1767225600
VARIANTS = list(range(10001, 10009))
ROUND_KEYS = ["game_jackorbetter", "game_tensorbetter", "game_allamerican", "game_aceandeight",
              "game_deuceswild", "game_bonusdeuces", "game_doublebonus", "game_doubledoublebonus"]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


class Failure(Exception):
    pass


def run_script(binary, data, lines, seed, timeout=60):
    with tempfile.NamedTemporaryFile("w", suffix=".kvs", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        path = f.name
    try:
        r = subprocess.run([binary, "--headless", "--data-dir", data, "--seed", str(seed), "--script", path],
                           capture_output=True, text=True, env=ENV, timeout=timeout)
        return r.returncode, r.stdout, r.stderr
    finally:
        os.unlink(path)


def parse_states(out):
    """Every dump-state block of the output, as dicts, in order."""
    blocks, cur = [], None
    for line in out.splitlines():
        if "=" not in line or line.startswith(("hand:", "hand ", "variant=", "[", "script:")):
            continue
        key, _, value = line.partition("=")
        if key == "game_states_level":
            cur = {}
            blocks.append(cur)
        if cur is not None:
            cur[key] = value
    return blocks


def parse_round(text):
    """(state, isDealing, betPlaced, bet, slots, advisorArmed) of a snapshot text, or None."""
    fields = text.split(";")
    if len(text) <= 14 or len(fields) < 18:
        return None
    slots = [f.split(",")[0] if f else "" for f in fields[1:6]]
    return int(fields[8]), fields[9] == "1", fields[15] == "1", int(fields[6]), slots, fields[16] == "1"


def cards_to_check(r):
    """True when the saved round holds five cards that must come back."""
    if not r or not all(r[4]):
        return False
    state, dealing, placed = r[0], r[1], r[2]
    return state == 1 or (state == 2 and dealing and placed)


def hands_of(state, v):
    return int(state.get("hands_per_round_%d" % v, "1"))


def open_stakes(state):
    total = 0
    for v, key in zip(VARIANTS, ROUND_KEYS):
        r = parse_round(state.get(key, ""))
        if r and r[2]:
            total += r[3] * hands_of(state, v)
    return total


def extra_cards(text):
    """The extra hands of an extra_hands text as lists of card names ("AH"), [] when none."""
    if ":" not in text:
        return []
    ranks, suits = "A23456789TJQK", "HSCD"
    return [[ranks[int(i) % 13] + suits[int(i) // 13] for i in hand.split(",")]
            for hand in text.split(":", 1)[1].split("/")]


def card_id(text):
    """suit_number of a card text; its hold flag."""
    p = text.split("_")
    return ("%s_%s" % (p[0], p[1]), p[3] == "1") if len(p) >= 7 else (text, False)


class Worker:
    def __init__(self, binary, data, kills, seed, hands=None):
        self.binary, self.data, self.kills_wanted = binary, data, kills
        self.hands = hands or []
        self.rng = random.Random(seed)
        self.purchases = 0
        self.kills = 0
        self.sessions = 0
        self.resumed_holding = 0
        self.resumed_draws = 0
        self.kill_delays = []
        self.verified = {}  # variant -> snapshot text already seen to come back whole
        self.error = None

    # -- scripts --------------------------------------------------------------------------
    def play_script(self):
        r = self.rng
        v = r.choice(VARIANTS)
        lines = ["clock %d" % CLOCK, "open-table %d" % v, "frames 2"]
        for _ in range(70):
            x = r.random()
            if x < 0.16:
                lines += ["tap-node %s" % r.choice(["btnBetOne", "btnBetMax"]), "frames 1"]
            elif x < 0.46:
                lines += ["tap-node btnDeal", "frames %d" % r.randint(0, 45)]
            elif x < 0.62:
                lines += ["tap-node btnHold%d" % r.randint(1, 5), "frames 1"]
            elif x < 0.72:
                lines += ["frames %d" % r.randint(1, 40)]
            elif x < 0.80:
                # Back works once the animations are over; the table then goes back to the chooser.
                v = r.choice(VARIANTS)
                lines += ["wait 1", "key back", "frames 2", "open-table %d" % v, "frames 2"]
            elif x < 0.88:
                # The settings menu leaves at once, in the middle of a deal or draw as well.
                v = r.choice(VARIANTS)
                lines += ["tap-node btnSetting", "frames 1", "tap-node btnMenu", "frames 2",
                          "open-table %d" % v, "frames 2"]
            elif x < 0.94:
                lines += ["tap-node btnSetting", "frames %d" % r.randint(1, 5), "key 42", "wait 0.4"]
            else:
                lines += ["background", "frames 1", "foreground", "frames 1"]
        lines.append("quit")
        return lines

    @staticmethod
    def reopen_script(variants):
        lines = ["clock %d" % CLOCK, "dump-state"]
        for v in variants:
            # Back is allowed once the restored round stands (no animation runs after a restore).
            lines += ["open-table %d" % v, "frames 2", "dump-hand", "dump-hands", "key back", "frames 2"]
        lines += ["dump-state", "quit"]
        return lines

    # -- checks ---------------------------------------------------------------------------
    def ledger(self, state, when):
        credits = int(state["record_money"])
        stakes = open_stakes(state)
        net = int(state["stats_history_win_coin"])
        if credits + stakes != 500 + net + self.purchases:
            raise Failure("%s: credits %d + open stakes %d != 500 + net wins %d + purchases %d (off by %d)" %
                          (when, credits, stakes, net, self.purchases, credits + stakes - 500 - net - self.purchases))
        return credits

    def check(self, when):
        code, out, err = run_script(self.binary, self.data, ["dump-state", "quit"], seed=1)
        states = parse_states(out)
        if code != 0 or len(states) != 1:
            raise Failure("%s: state read failed (%d): %s %s" % (when, code, out[-2000:], err[-2000:]))
        stored = states[0]
        credits = self.ledger(stored, when + " (as stored)")
        rounds = {v: parse_round(stored.get(key, "")) for v, key in zip(VARIANTS, ROUND_KEYS)}
        # A round that did not move since it was last seen to come back needs no second look.
        reopen = [v for v, key in zip(VARIANTS, ROUND_KEYS)
                  if cards_to_check(rounds[v]) and self.verified.get(v) != stored.get(key)]
        if not reopen:
            return credits
        code, out, err = run_script(self.binary, self.data, self.reopen_script(reopen), seed=self.rng.randrange(1 << 30))
        if code != 0:
            raise Failure("%s: check run failed (%d): %s %s" % (when, code, out[-2000:], err[-2000:]))
        states = parse_states(out)
        hands = [l for l in out.splitlines() if l.startswith("hand:")]
        infos = [l for l in out.splitlines() if l.startswith("variant=")]
        if len(states) != 2 or len(hands) != len(reopen) or len(infos) != len(reopen):
            raise Failure("%s: unexpected check output: %s" % (when, out[-3000:]))
        for key in ROUND_KEYS + ["record_money", "stats_history_win_coin"]:
            if states[0].get(key) != stored.get(key):
                raise Failure("%s: %s changed between two reads" % (when, key))
        for v, hand, info in zip(reopen, hands, infos):
            state, _, _, _, slots, armed = rounds[v]
            fields = dict(kv.split("=") for kv in info.split())
            shown = hand.split()[1:]
            # Holds are compared unless the advisor was still due to run after the deal.
            want = [card_id(s) if not armed else (card_id(s)[0], None) for s in slots]
            got = [card_id(s) if not armed else (card_id(s)[0], None) for s in shown]
            if state == 1:
                self.resumed_holding += 1
                if got != want or fields["roundState"] != "1" or fields["isBetPlaced"] != "1":
                    raise Failure("%s: table %d did not resume its hand: stored %s, shown %s (%s)" %
                                  (when, v, slots, shown, info))
            else:
                self.resumed_draws += 1
                if [g[0] for g in got] != [w[0] for w in want] or fields["isBetPlaced"] != "0":
                    raise Failure("%s: table %d did not settle its cut-off draw with its cards: stored %s, "
                                  "shown %s (%s)" % (when, v, slots, shown, info))
                extra = extra_cards(stored.get("extra_hands_%d" % v, ""))
                if hands_of(stored, v) > 1:
                    # Every extra hand comes back with the cards chosen at the press.
                    block = out.split("variant=%d " % v, 1)[1].split("variant=", 1)[0]
                    shown_extra = [l.split()[2][len("cards="):].split(",") for l in block.splitlines()
                                   if l.startswith("hand ") and not l.startswith("hand 1 ")]
                    if len(extra) != hands_of(stored, v) - 1 or shown_extra != extra:
                        raise Failure("%s: table %d did not bring back its extra hands: stored %s, shown %s" %
                                      (when, v, extra[:3], shown_extra[:3]))
        for v, key in zip(VARIANTS, ROUND_KEYS):
            self.verified[v] = states[1].get(key)
        return self.ledger(states[1], when + " (after the tables were opened)")

    def top_up(self, when):
        code, out, err = run_script(self.binary, self.data,
                                    ["host-pay 10000 order%d goods" % self.sessions, "frames 1", "quit"], seed=1)
        if code != 0:
            raise Failure("%s: purchase run failed: %s %s" % (when, out, err))
        self.purchases += 10000

    # -- the loop -------------------------------------------------------------------------
    def session(self, budget):
        """One play session killed after a random delay; True when the kill landed."""
        self.sessions += 1
        with tempfile.NamedTemporaryFile("w", suffix=".kvs", delete=False) as f:
            f.write("\n".join(self.play_script()) + "\n")
            path = f.name
        try:
            p = subprocess.Popen([self.binary, "--headless", "--data-dir", self.data, "--seed",
                                  str(self.rng.randrange(1 << 30)), "--script", path],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
            delay = self.rng.uniform(0.0, budget)
            time.sleep(delay)
            p.kill()
            code = p.wait()
            landed = code == -9
            if landed:
                self.kill_delays.append(delay)
            return landed
        finally:
            os.unlink(path)

    def set_hands(self):
        """Gives the tables their hands counts while every one of them is betting."""
        lines = ["clock %d" % CLOCK]
        for i, v in enumerate(VARIANTS):
            lines += ["open-table %d" % v, "frames 2", "hands %d" % self.hands[i % len(self.hands)], "key back",
                      "frames 2"]
        code, out, err = run_script(self.binary, self.data, lines + ["quit"], seed=1)
        if code != 0:
            raise Failure("hands setup failed (%d): %s %s" % (code, out[-2000:], err[-2000:]))

    def run(self):
        try:
            if self.hands:
                self.set_hands()
            credits = self.check("start")
            # How long a whole session runs here: kills are spread over that span.
            start = time.monotonic()
            code, _, _ = run_script(self.binary, self.data, self.play_script(), seed=3)
            budget = max(0.05, time.monotonic() - start)
            credits = self.check("after a whole session")
            while self.kills < self.kills_wanted:
                if credits < 5000:
                    self.top_up("session %d" % self.sessions)
                if self.session(budget):
                    self.kills += 1
                credits = self.check("after kill %d (session %d)" % (self.kills, self.sessions))
        except Failure as e:
            self.error = str(e)
        except Exception as e:  # a harness fault must fail the test too
            self.error = "harness: %r" % (e,)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=320)
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--seed", type=int, default=20261225)
    ap.add_argument("--keep", help="leave the data directories here")
    ap.add_argument("--hands", help="hands counts of the tables, e.g. 3,10,100")
    a = ap.parse_args()

    root = a.keep or tempfile.mkdtemp(prefix="kv-kill-")
    os.makedirs(root, exist_ok=True)
    per = -(-a.kills // a.workers)
    workers = []
    for i in range(a.workers):
        data = os.path.join(root, "data%d" % i)
        shutil.rmtree(data, ignore_errors=True)
        hands = [int(n) for n in a.hands.split(",")] if a.hands else None
        workers.append(Worker(a.binary, data, per, a.seed + i, hands))
    t0 = time.monotonic()
    threads = [threading.Thread(target=w.run) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - t0

    kills = sum(w.kills for w in workers)
    print("kill_test: %d kills in %d sessions, %d held hands and %d cut-off draws resumed, "
          "purchases %d, %.1f s" % (kills, sum(w.sessions for w in workers), sum(w.resumed_holding for w in workers),
                                    sum(w.resumed_draws for w in workers), sum(w.purchases for w in workers), elapsed))
    errors = [(i, w.error) for i, w in enumerate(workers) if w.error]
    for i, e in errors:
        print("kill_test: worker %d (data %s): %s" % (i, workers[i].data, e))
    if not a.keep and not errors:
        shutil.rmtree(root, ignore_errors=True)
    if errors or kills < a.kills:
        if not errors:
            print("kill_test: only %d kills landed" % kills)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
