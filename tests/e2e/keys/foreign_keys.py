#!/usr/bin/env python3
"""A save whose document carries 1 001 foreign keys ahead of every key the game stores: the game
keeps at most 1 000 foreign keys, so one foreign key goes, and every one of its own keys (each
with a value other than its default) loads as it was saved, is listed by dump-state, and is
still there after the game saved and was started again.

    foreign_keys.py BINARY
"""
import os
import re
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import launched_game as game  # noqa: E402

# Every key of the game with a value other than its default, as stored and as dump-state shows it.
OWN = [
    ("game_states_level", "4", "4"),
    ("game_states_ismusic", "false", "false"),
    ("game_states_last_bonus_time", "1767000000.000000", "1767000000"),
    ("game_states_last_reword_time", "1767000001.000000", "1767000001"),
    ("game_states_last_record_time", "1767000002.000000", "1767000002"),
    ("game_states_choose_center", "3", "3"),
    ("game_states_EXP", "2500", "2500"),
    ("game_states_tip_step", "4", "4"),
    ("game_states_is_tip", "false", "false"),
    ("game_states_lauch_count", "41", None),  # counted up by the launch
    ("stats_day_play_number", "7", "7"),
    ("stats_day_win_coin", "-12", "-12"),
    ("stats_day_royal_flush", "1", "1"),
    ("stats_history_play_number", "70", "70"),
    ("stats_history_win_coin", "-120", "-120"),
    ("stats_history_royal_flush", "2", "2"),
    ("record_money", "1234", "1234"),
    ("record_high_score", "4321", "4321"),
    ("game_states_is_hint", "true", "true"),
    ("score_day_rounds", "5", "5"),
    ("score_day_staked", "25.000000", "25"),
    ("score_day_paid", "20.000000", "20"),
    ("score_day_valued", "5", "5"),
    ("score_day_perfect", "4", "4"),
    ("score_day_valued_stake", "25.000000", "25.000000"),
    ("score_day_chosen_value", "21.500000", "21.500000"),
    ("score_day_best_value", "23.250000", "23.250000"),
    ("score_history_rounds", "50", "50"),
    ("score_history_staked", "250.000000", "250"),
    ("score_history_paid", "200.000000", "200"),
    ("score_history_valued", "50", "50"),
    ("score_history_perfect", "40", "40"),
    ("score_history_valued_stake", "250.000000", "250.000000"),
    ("score_history_chosen_value", "215.000000", "215.000000"),
    ("score_history_best_value", "232.500000", "232.500000"),
    ("game_states_unlcok2", "true", "true"),
    ("game_states_unlcok3", "true", "true"),
    ("game_states_unlcok4", "true", "true"),
    ("settings_music_on", "false", "false"),
    ("settings_effects_on", "false", "false"),
    ("settings_speed", "2", "2"),
    ("settings_four_colour_deck", "true", "true"),
    ("settings_effects_calm", "true", "true"),
    ("window_width", "900", "900"),
    ("window_height", "700", "700"),
    ("window_full_screen", "true", "true"),
    ("recall_hands", "kept hands", "kept hands"),
    ("recall_draw_10005", "kept draw", "kept draw"),
]
FOREIGN = 1001


def save_document():
    lines = ['<?xml version="1.0"?>', "<Root>"]
    lines += ["    <foreign_key_%04d>%d</foreign_key_%04d>" % (i, i, i) for i in range(FOREIGN)]
    lines += ["    <%s>%s</%s>" % (k, v, k) for k, v, _ in OWN]
    lines.append("</Root>")
    return "\n".join(lines) + "\n"


def run(binary, data):
    out = game.run_ok(binary, data, "frames 5\ndump-state\nquit\n")
    state = dict(l.split("=", 1) for l in out.splitlines() if re.match(r"^[A-Za-z_]\w*=", l))
    return out, state


def check(state, when):
    failures = []
    for key, _, shown in OWN:
        if shown is not None and state.get(key) != shown:
            failures.append("%s: %s = %r, saved %r" % (when, key, state.get(key), shown))
    return failures


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        os.mkdir(data)
        # An archive entry like the game's own (the game also reads an entry without a password).
        name = "GameData_1_0_0_0.xml"
        with zipfile.ZipFile(os.path.join(data, name), "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr(name, save_document())
        out, first = run(binary, data)
        failures = check(first, "first launch")
        if not re.search(r"^\[data\] 1 unknown keys dropped", out, re.M):
            failures.append("no line telling that one foreign key was dropped")
        if int(first.get("game_states_lauch_count", "0")) != 42:
            failures.append("launch count %r, not 42" % first.get("game_states_lauch_count"))
        _, second = run(binary, data)
        failures += check(second, "second launch")
        if failures:
            print("\n".join(failures))
            print(out)
            return 1
    print("all %d keys of the game survived %d foreign keys ahead of them" % (len(OWN), FOREIGN))
    return 0


if __name__ == "__main__":
    sys.exit(main())
