#pragma once
// The two draw rules: where the replacement cards of a draw come from.
#include <string>

/// Where the replacements of a draw come from.
/// - Table: from every card not held, so a card discarded in this round can come back. The
///   table's own rule and its default.
/// - Casino: from the cards not dealt in this round (47 after five were dealt): a discard never
///   comes back. An option of the table ("settings_casino_draw").
enum class DrawRule { Table = 0, Casino = 1 };

/// "table" or "casino", as logs and tools write the rule.
const char* drawRuleName(DrawRule rule);
/// Reads "table" or "casino"; false, `out` untouched, for anything else.
bool parseDrawRule(const std::string& text, DrawRule& out);

/// True when a card may be dealt next: never while it is in the hand (held, or already dealt to a
/// slot); under the casino rule also never when it was dealt earlier in the same round (a
/// discard). `dealtThisRound` only counts from the round's first deal on, so both rules deal the
/// first five cards alike. The table's deal and the round model both ask this one function.
inline bool mayBeDealt(DrawRule rule, bool inHand, bool dealtThisRound) {
    return !inHand && !(rule == DrawRule::Casino && dealtThisRound);
}

/// Five-card finals a hold of `held` cards (0..5) can end in under `rule`: C(52 - held, 5 - held)
/// at the table, C(47, 5 - held) under the casino rule.
long long drawsFor(DrawRule rule, int held);
