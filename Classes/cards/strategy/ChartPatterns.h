#pragma once
// The patterns strategy charts are written in, and how a hand fits them.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/DrawRule.h"
#include "Classes/cards/rules/VariantRules.h"

/// The patterns a strategy chart is written in: shapes of the cards a player keeps, named as a
/// player reads them ("4 to a flush, 2 high cards", "Pair of jacks or better", "Discard
/// everything"). A pattern is a small packed key; the vocabulary of a variant follows from its
/// rules (which pairs pay, which fours pay extra and with which kickers, whether deuces are wild),
/// so the same code serves every paytable. A hand contains a pattern when some of its cards form
/// it; where several sets of its cards do, the pattern keeps the one with more high cards, then
/// the higher cards (then, between sets of equal ranks, the one worth more when values are given).
/// Built once per variant and read-only afterwards: safe from several threads.
class ChartPatterns {
public:
    /// One pattern a dealt hand contains and the cards it keeps (bit i: slot i).
    struct Fit {
        std::uint32_t key = 0;
        int mask = 0;
    };

    /// The key of "Discard everything", the last line of every chart.
    static const std::uint32_t kDiscardAll;

    /// The vocabulary of `rules` (which outlive it).
    explicit ChartPatterns(const VariantRules& rules);
    /// The vocabulary of a variant, built on first use and kept for the process.
    static const ChartPatterns& of(const VariantRules& rules);

    const VariantRules& rules() const { return *m_rules; }
    /// Every pattern `hand` contains with the hold each keeps, in key order, "Discard everything"
    /// included. `values` (32 hold values by mask, or nullptr) settles the rare choice between
    /// two sets of the same ranks.
    void fits(const Hand& hand, const double* values, std::vector<Fit>& out) const;
    /// The hold `key` keeps in `hand`, or -1 when the hand does not contain it.
    int holdOf(const Hand& hand, std::uint32_t key, const double* values = nullptr) const;
    /// The plain name of a pattern ("4 to a royal flush (1 deuce)").
    std::string name(std::uint32_t key) const;
    /// True when `key` stands for several narrower patterns ("4 to a flush" for "4 to a flush, 2
    /// high cards" and its siblings): it saves lines in a short chart.
    bool generic(std::uint32_t key) const;
    /// True when `key` is a pattern this variant's hands can contain.
    bool known(std::uint32_t key) const;

private:
    struct RankClass {
        std::vector<int> numbers;  ///< in rising order, ace high
        bool high = false;         ///< a pair of these pays
        int kickers = 0;           ///< numbers (bit n) that lift a four of these to a better pay
    };

    void holdKeys(const Hand& hand, int mask, int deuces, int madeMask, int madeCode,
                  std::vector<std::uint32_t>& out) const;
    std::string className(int cls) const;
    /// True when the class holds every number (every pair plays alike).
    bool everyNumber(int cls) const;
    bool isHigh(int number) const { return m_highNumbers >> number & 1; }

    const VariantRules* m_rules;
    bool m_wild;
    int m_highNumbers = 0;   ///< bit n: a pair of number n pays
    int m_deuceKickers = 0;  ///< bit n: four deuces and an n pay more than four deuces
    int m_classOf[14] = {};
    std::vector<RankClass> m_classes;
    std::vector<int> m_skipCodes;  ///< made-hand codes named by their cards instead (trips, pairs)
    std::vector<std::uint32_t> m_known;
};
