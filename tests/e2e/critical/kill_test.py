#!/usr/bin/env python3
"""Kills the game at random moments of automatic play and checks that no credit was made or lost.

    kill_test.py BINARY [--kills N] [--workers W] [--seed S] [--keep DIR] [--inputs player|buttons]
                        [--jvm LAUNCHER] [--plain-only] [--hands 3,10,100]

Each worker plays on a data directory of its own. A play session is a random script that is
SIGKILLed after a random delay. With --inputs player (the default) it plays with everything a
player has: the buttons, the keys (Space, Enter, 1-5, Up, Down, +, -, M, P, Escape, Backspace),
the wheel, clicks on the cards, the settings overlay and its options (deal speed included) opened
in the middle of a round, the paytable, leaving and reopening tables, background and foreground.
With --inputs buttons it only taps the table's buttons (bets, deals, holds, draws, leaving and
reopening tables with Back or the settings menu, the settings overlay opened and closed,
background and foreground). After every kill a check run reads the state and opens every table:

  - ledger: credits + the stakes open in the saved rounds = 500 + the lifetime net win + purchases
    (checked before and after the tables are opened, which settles any draw that was cut off);
  - a saved round holding cards comes back with exactly those cards (and holds), and a draw cut
    off in its animation is settled on return with the cards it had chosen.

With --hands every table plays several hands per round (the counts spread over the tables): the
stakes are the bet per hand times the hands, and a cut-off draw comes back with every hand's cards.

When the credits run low a purchase (host-pay) is made in a run of its own that ends normally.

Two kinds of session mix in with the plain ones:
  - a purchase in flight: the play script reports a purchase (an amount no other sum can
    make) at a random moment before the kill (with --jvm, now and then under the Java host); afterwards the ledger must hold either with it
    (it reached the disk) or without it (the kill came first), never anything else;
  - a session on the chooser: its hourly bonus (one worker keeps its credits low enough to
    get it), the experience exchange and a table bought; the ledger then counts the bonus,
    the credits exchanged and the tables bought from the state before and after;
  - a quit with a purchase on its way from a host thread (now and then, under the game's own
    host and, with --jvm, the Java host): taken means saved, refused means not credited;
  - a kill at the N-th file operation: the session runs under strace, which kills the game at
    the N-th call of one of the calls a save makes (fsync, rename, unlink ...), so kills land
    inside the writes, not only between them (skipped where strace is missing).
Exit status 0 when every check held and at least N kills landed.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

STRACE = shutil.which("strace")
# The calls a save makes to commit a file; the N-th one is where the kill lands.
FILE_OPS = ["fsync", "fdatasync", "rename", "renameat2", "openat", "unlink"]

CLOCK = game.CLOCK
VARIANTS = list(range(10001, 10009))
ROUND_KEYS = ["game_jackorbetter", "game_tensorbetter", "game_allamerican", "game_aceandeight",
              "game_deuceswild", "game_bonusdeuces", "game_doublebonus", "game_doubledoublebonus"]


class Failure(Exception):
    pass


# Whole runs have this long (a sanitizer build on a busy machine is many times slower than a
# plain one); killed sessions are ended by the harness long before.
def run_script(binary, data, lines, seed, timeout=300):
    """(status, stdout, stderr) of a run on the game's own clock; status None when it timed out."""
    return game.run(binary, data, lines, seed=seed, clock=None, timeout=timeout)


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


# What a player presses on the table: the round's keys, as the script command `press` names them.
TABLE_KEYS = ["Space", "Return", "1", "2", "3", "4", "5", "Up", "Down", "=", "+", "-", "M"]
# The centres of the five cards on the table (design points).
CARD_CENTRES = [(67, 323), (154, 323), (241, 323), (328, 323), (415, 323)]
# The settings overlay's options that stay on the table (the menu button leaves it).
SETTING_OPTIONS = ["btnSpeed", "btnHint", "btnMusic", "btnMusicTrack", "btnEffects", "btnFourColour"]


def player_script(r, variants=VARIANTS, steps=70):
    """A random session played with everything a player has on the table.

    The script keeps to what a player can reach: it never opens a table over another one (a table
    is left with Back, Escape or Backspace once its animations are over, or with the settings
    menu at any moment, before the next one opens), and an overlay is closed before the table's
    own keys are pressed again (any key closes the settings and the paytable)."""
    v = r.choice(variants)
    lines = ["clock %d" % CLOCK, "open-table %d" % v, "frames 2"]
    for _ in range(steps):
        x = r.random()
        if x < 0.12:
            lines += ["tap-node %s" % r.choice(["btnBetOne", "btnBetMax"]), "frames 1"]
        elif x < 0.34:
            lines += ["press %s" % r.choice(TABLE_KEYS), "frames %d" % r.choice([1, 1, 2, r.randint(0, 40)])]
        elif x < 0.46:
            lines += ["tap-node btnDeal", "frames %d" % r.randint(0, 45)]
        elif x < 0.53:
            lines += ["tap-node btnHold%d" % r.randint(1, 5), "frames 1"]
        elif x < 0.61:
            cx, cy = r.choice(CARD_CENTRES)
            lines += ["tap %d %d" % (cx + r.randint(-30, 30), cy + r.randint(-50, 50)), "frames 1"]
        elif x < 0.65:
            lines += ["wheel %d" % r.choice([-3, -1, 1, 2]), "frames 1"]
        elif x < 0.71:
            lines += ["frames %d" % r.randint(1, 40)]
        elif x < 0.78:
            # The settings overlay in the middle of whatever runs: a few options, then any key closes it.
            lines += ["tap-node btnSetting", "frames %d" % r.randint(1, 3)]
            for _ in range(r.randint(0, 3)):
                lines += ["tap-node %s" % r.choice(SETTING_OPTIONS), "frames %d" % r.randint(1, 4)]
            lines += [r.choice(["press Escape", "press Backspace", "key 42"]), "wait 0.4"]
        elif x < 0.82:
            # The settings menu leaves at once, in the middle of a deal or draw as well.
            v = r.choice(variants)
            lines += ["tap-node btnSetting", "frames 1", "tap-node btnMenu", "frames 2",
                      "open-table %d" % v, "frames 2"]
        elif x < 0.85:
            # P opens the paytable; any key closes it.
            lines += ["wait 1", "press P", "frames %d" % r.randint(1, 20), "wheel -2", "frames 1",
                      "press %s" % r.choice(["Escape", "Space"]), "wait 0.4"]
        elif x < 0.93:
            # Leaving once the animations are over; the table then goes back to the chooser.
            v = r.choice(variants)
            lines += ["wait 1", r.choice(["press Escape", "press Backspace", "key back"]), "frames 2",
                      "open-table %d" % v, "frames 2"]
        else:
            lines += ["background", "frames 1", "foreground", "frames 1"]
    if r.random() < 0.5:
        # A player changing the bet with the keys, then nothing for a while: a kill there finds the
        # new stake as it was left. The keys only bet between rounds: one of the two bursts lands
        # there, before or after the Space that deals or draws.
        for burst in range(2):
            lines += ["wait 1"]
            for _ in range(r.randint(1, 4)):
                lines += ["press %s" % r.choice(["Up", "Down", "=", "-", "M"]), "frames %d" % r.randint(1, 3)]
            # Idle frames cost little: a long pause gives a kill a fair chance to land in it.
            lines += ["wait %d" % r.randint(3, 10)]
            if burst == 0:
                lines += ["press Space"]
    lines.append("quit")
    return lines


class Worker:
    def __init__(self, binary, data, kills, seed, inputs="player", hands=None):
        self.binary, self.data, self.kills_wanted = binary, data, kills
        self.inputs = inputs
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
        self.edges = True  # purchases in flight, the chooser, kills at the N-th file operation
        self.spend_down = False  # keeps the credits low, so the chooser grants its bonus
        self.chooser_clock = CLOCK
        self.bonuses = self.exchanges = self.unlocks = 0
        self.jvm = None  # the Java host's launcher, for quits with a purchase in flight
        self.quit_taken = self.quit_refused = 0
        self.jvm_kills = 0
        self.inflight_saved = 0
        self.inflight_lost = 0
        self.file_op_kills = 0

    # -- scripts --------------------------------------------------------------------------
    def play_script(self):
        if self.inputs == "player":
            return player_script(self.rng)
        return self.button_script()

    def button_script(self):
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
            raise Failure("%s: state read failed (%s): %s %s" % (when, code, out[-2000:], err[-2000:]))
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
            raise Failure("%s: check run failed (%s): %s %s" % (when, code, out[-2000:], err[-2000:]))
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

    def top_up(self, when, amount=10000):
        code, out, err = run_script(self.binary, self.data,
                                    ["host-pay %d order%d goods" % (amount, self.sessions), "frames 1", "quit"], seed=1)
        if code != 0:
            raise Failure("%s: purchase run failed: %s %s" % (when, out, err))
        self.purchases += amount

    # -- the loop -------------------------------------------------------------------------
    def session(self, budget, lines=None, file_op=None, program=None):
        """One play session killed after a random delay (or before it by strace, at the N-th
        call of `file_op` = (call, N)); True when the kill landed."""
        self.sessions += 1
        with game.script_file(lines or self.play_script()) as path:
            command = game.command(program or self.binary, self.data, path, seed=self.rng.randrange(1 << 30),
                                   clock=None)
            if file_op:
                command = [STRACE, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + file_op[0],
                           "-e", "inject=%s:signal=SIGKILL:when=%d" % file_op] + command
            p = game.start(command, start_new_session=bool(file_op))
            delay = self.rng.uniform(0.0, budget)
            try:
                if file_op:
                    # strace ends the way the game did: killed (128 + the signal) at the N-th call;
                    # a session that never makes that many is killed after the delay like any other.
                    try:
                        code = p.wait(timeout=max(delay * 3, 1.0))
                    except subprocess.TimeoutExpired:
                        os.killpg(p.pid, 9)
                        p.wait()
                        return True
                    return code in (-9, 137)
                time.sleep(delay)
                p.kill()
                code = p.wait()
                landed = code == -9
                if landed:
                    self.kill_delays.append(delay)
                return landed
            finally:
                # The game killed with strace around it may outlive strace's end by a moment.
                if not game.wait_released(self.data):
                    raise Failure("session %d: the killed game still holds %s" % (self.sessions, self.data))

    # -- purchases in flight and kills inside the writes ---------------------------------
    def inflight_script(self, amount):
        """A play script with a purchase of `amount` reported at a random moment."""
        lines = self.play_script()
        at = self.rng.randrange(3, len(lines) - 1)
        return lines[:at] + ["host-pay %d inflight%d goods" % (amount, self.sessions), "frames 1"] + lines[at:]

    def settle_inflight(self, amount, when):
        """After a kill with a purchase in flight: the stored state holds it whole or not at all."""
        code, out, err = run_script(self.binary, self.data, ["dump-state", "quit"], seed=1)
        states = parse_states(out)
        if code != 0 or len(states) != 1:
            raise Failure("%s: state read failed (%s): %s" % (when, code, err[-2000:]))
        state = states[0]
        left = int(state["record_money"]) + open_stakes(state) - 500 - int(state["stats_history_win_coin"])
        if left == self.purchases + amount:
            self.purchases += amount
            self.inflight_saved += 1
        elif left == self.purchases:
            self.inflight_lost += 1
        else:
            raise Failure("%s: credits off by %d with a purchase of %d in flight" % (when, left - self.purchases, amount))

    # -- the chooser: its bonus, the exchange and paid unlocks --------------------------
    def chooser_script(self, state):
        """A session on the chooser: the hourly bonus (the clock moves on by hours), the
        experience exchange when there is experience, and an unlock offer bought."""
        r = self.rng
        self.chooser_clock += 3600 * r.randint(1, 3)
        lines = ["clock %d" % self.chooser_clock, "wait 1", "tap-node playItem", "wait %.1f" % r.uniform(0.3, 1.5)]
        if int(state.get("game_states_EXP", "0")) >= 100:
            lines += ["tap-node btnExchange", "wait 0.3", "tap-node btnExcOK", "wait 0.5", "tap-node btnExcOKSuc",
                      "wait 0.3"]
        for _ in range(r.randint(1, 7)):
            lines += ["drag 80 470 300 470 0.3", "wait 0.6"]
        lines += ["wait 1.5", "tap 240 470", "wait 0.5", "tap-node unlockBuy", "wait 0.5", "quit"]
        return lines

    def settle_chooser(self, before, when):
        """After a chooser session: the change of the credits is exactly the exchange (100
        experience a credit), less 1000 per table bought, plus a bonus that only a balance
        under 500 can get (and never past 500)."""
        code, out, err = run_script(self.binary, self.data, ["dump-state", "quit"], seed=1)
        states = parse_states(out)
        if code != 0 or len(states) != 1:
            raise Failure("%s: state read failed (%s): %s" % (when, code, err[-2000:]))
        after = states[0]
        def base(st):
            return int(st["record_money"]) + open_stakes(st) - int(st["stats_history_win_coin"])
        spent_exp = int(before.get("game_states_EXP", "0")) - int(after.get("game_states_EXP", "0"))
        if spent_exp < 0 or spent_exp % 100:
            raise Failure("%s: experience went from %s to %s" % (when, before.get("game_states_EXP"),
                                                              after.get("game_states_EXP")))
        level = int(before.get("game_states_level", "1"))
        bought = [k for k in range(2, 9) if k > level and before.get("game_states_unlcok%d" % k) != "true"
                  and after.get("game_states_unlcok%d" % k) == "true"]
        bonus = base(after) - base(before) - spent_exp // 100 + 1000 * len(bought)
        bonus_time_moved = before.get("game_states_last_bonus_time") != after.get("game_states_last_bonus_time")
        if bonus < 0 or (bonus > 0 and (not bonus_time_moved or int(before["record_money"]) >= 500 or
                                        int(after["record_money"]) > 500 + spent_exp // 100)):
            raise Failure("%s: credits off by %d (exchange %d, %d tables bought, bonus clock %s)" % (
                when, bonus, spent_exp // 100, len(bought), "moved" if bonus_time_moved else "still"))
        self.bonuses += bonus
        self.exchanges += spent_exp // 100
        self.unlocks += len(bought)
        # The ledger from here on counts them as the purchases are counted.
        self.purchases += bonus + spent_exp // 100 - 1000 * len(bought)

    def state_now(self, when):
        code, out, err = run_script(self.binary, self.data, ["dump-state", "quit"], seed=1)
        states = parse_states(out)
        if code != 0 or len(states) != 1:
            raise Failure("%s: state read failed (%s): %s" % (when, code, err[-2000:]))
        return states[0]

    # -- purchases in flight at a quit -----------------------------------------------------
    def quit_with_purchase(self, when):
        """A short run that quits while a purchase is on its way from a host thread: under the
        game's own host (host-pay-async) and, when given, under the Java host (Buy Chips). A
        purchase the game took is on disk afterwards; one it refused is not (the host keeps it)."""
        amount = 200000 + self.rng.randrange(1, 50000)
        # The quit comes at once, a few frames later, or once the purchase has arrived.
        x = self.rng.random()
        frames = ["frames %d" % self.rng.randint(1, 3)] if x < 0.3 else ["await-host 10"] if x < 0.6 else []
        code, out, err = run_script(self.binary, self.data, ["clock %d" % CLOCK, "frames 2",
                                    "host-pay-async %d quit%d goods" % (amount, self.sessions)] + frames + ["quit"],
                                    seed=2)
        taken = "[host] purchase quit%d taken" % self.sessions in out
        refused = "[host] purchase quit%d refused" % self.sessions in out
        if code != 0 or taken == refused:
            raise Failure("%s: quit run (%s) said %s: %s" % (when, code, "both" if taken else "neither", err[-1500:]))
        self.settle_quit(amount if taken else 0, when)
        self.quit_taken += taken
        self.quit_refused += refused
        if self.jvm:
            code, out, err = run_script(self.jvm, self.data, ["clock %d" % CLOCK, "wait 1", "tap-node buyItem"] + frames +
                                        ["quit"], seed=2, timeout=300)
            taken = re.search(r"^\[host-java\] purchase jvm-\S+ taken$", out, re.M) is not None
            refused = re.search(r"^\[host-java\] purchase jvm-\S+ refused:", out, re.M) is not None
            if code != 0 or taken == refused:
                raise Failure("%s: Java host quit run (%s) said %s: %s" % (when, code, "both" if taken else "neither",
                                                                         out[-1500:] + err[-1500:]))
            self.settle_quit(0 if refused else 500, when + " (Java host)")
            self.quit_taken += not refused
            self.quit_refused += refused

    def settle_quit(self, credited, when):
        state = self.state_now(when)
        left = int(state["record_money"]) + open_stakes(state) - 500 - int(state["stats_history_win_coin"])
        if left != self.purchases + credited:
            raise Failure("%s: credits off by %d after a quit with a purchase of %d %s" % (
                when, left - self.purchases - credited, credited, "taken" if credited else "refused"))
        self.purchases += credited

    def edge_session(self, budget, credits):
        """A session of one of the extra kinds, or None for a plain one."""
        x = self.rng.random()
        # The worker that keeps its credits low visits the chooser mostly when a bonus is due.
        if x < (0.6 if self.spend_down and credits < 500 else 0.04):
            state = self.state_now("before chooser session %d" % self.sessions)
            landed = self.session(budget * 0.6, lines=self.chooser_script(state))
            self.settle_chooser(state, "after kill %d on the chooser (session %d)" % (self.kills, self.sessions))
            return landed
        x = self.rng.random()
        if x < 0.2:
            amount = 100000 + self.rng.randrange(1, 50000)
            if self.jvm and self.rng.random() < 0.15:
                # Under the Java host the purchase comes from a thread of the VM; the VM takes
                # a moment to start before the game does.
                landed = self.session(budget + 1.5, lines=self.inflight_script(amount), program=self.jvm)
                self.jvm_kills += landed
            else:
                landed = self.session(budget, lines=self.inflight_script(amount))
            self.settle_inflight(amount, "after kill %d with a purchase in flight" % self.kills)
            return landed
        if x < 0.35 and STRACE:
            call = self.rng.choice(FILE_OPS)
            n = self.rng.randint(1, 12)
            landed = self.session(budget, file_op=(call, n))
            if landed:
                self.file_op_kills += 1
            return landed
        return None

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
                if credits < (10 if self.spend_down else 5000):
                    self.top_up("session %d" % self.sessions, 300 if self.spend_down else 10000)
                if self.edges and self.rng.random() < 0.02:
                    self.quit_with_purchase("before kill %d (session %d)" % (self.kills, self.sessions))
                landed = self.edge_session(budget, credits) if self.edges else None
                if landed is None:
                    landed = self.session(budget)
                if landed:
                    self.kills += 1
                credits = self.check("after kill %d (session %d)" % (self.kills, self.sessions))
        except Failure as e:
            self.error = str(e)
        except Exception as e:  # a harness fault must fail the test too
            self.error = "harness: %r" % (e,)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=64)
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--seed", type=int, default=20261225)
    ap.add_argument("--keep", help="leave the data directories here")
    ap.add_argument("--jvm", help="the Java host's launcher (kestravane-jvm): quits with a purchase in flight "
                                  "run under it too")
    ap.add_argument("--plain-only", action="store_true",
                    help="no purchases in flight and no kills at the N-th file operation")
    ap.add_argument("--inputs", choices=["player", "buttons"], default="player",
                    help="play with every input a player has (default) or with the buttons only")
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
        workers.append(Worker(a.binary, data, per, a.seed + i, a.inputs, hands))
        workers[-1].edges = not a.plain_only
        workers[-1].spend_down = not a.plain_only and i == 0
        workers[-1].jvm = a.jvm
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
    print("kill_test: on the chooser: %d credits of bonus, %d exchanged, %d tables bought" % (
        sum(w.bonuses for w in workers), sum(w.exchanges for w in workers), sum(w.unlocks for w in workers)))
    print("kill_test: purchases in flight at a quit: %d taken and saved, %d refused back to the host" % (
        sum(w.quit_taken for w in workers), sum(w.quit_refused for w in workers)))
    print("kill_test: purchases in flight at a kill: %d saved, %d not yet saved (never in part), %d kills under "
          "the Java host; %d kills at the N-th file operation%s" % (sum(w.inflight_saved for w in workers),
                                                                    sum(w.inflight_lost for w in workers),
                                                                    sum(w.jvm_kills for w in workers),
                                                                    sum(w.file_op_kills for w in workers),
                                                                    "" if STRACE else " (no strace here)"))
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
