#pragma once
// Counts of each result among the final hands that keep a given set of cards, for exact hold values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/VariantRules.h"

/// How often each result code of one variant turns up among the final hands that contain a given
/// set of cards, for every set of 0 to 4 cards of the deck. Built once per variant by ranking
/// every five-card hand with the variant's own classifier, so the tables always follow the rules
/// that settlement pays on. About 8 MB; immutable once built and safe to read from several threads.
class DrawTables {
public:
    /// Result codes a variant may have, 0 included (the rules have at most 14).
    static constexpr int kMaxCodes = 16;

    /// What the final hands containing one set of cards pay, in two sums that settle at any
    /// stake: `multiples` adds the paytable multiplier of every paid hand but the royal flush,
    /// `royals` counts the royal flushes (they pay the jackpot at the maximum bet).
    struct PaySum {
        std::uint32_t multiples = 0;
        std::uint32_t royals = 0;
    };

    /// Ranks every five-card hand with `rules` and fills the tables, on `threads` threads (0:
    /// every core); about 0.1 s on one core. `rules` must outlive the tables (the rows of
    /// VariantRules live for the whole process).
    static std::unique_ptr<DrawTables> build(const VariantRules& rules, unsigned threads = 1);

    const VariantRules& rules() const { return *m_rules; }
    /// Number of result codes, 0 included: highestCode() + 1.
    int codes() const { return m_codes; }
    /// Final hands per result code that contain the k (0..4) cards with deck indexes `sorted`
    /// (ascending, distinct); `out` gets codes() values.
    void countsContaining(const int* sorted, int k, std::int64_t* out) const;
    /// The pay sums of the final hands that contain the k (0..4) cards whose colex rank is `rank`.
    const PaySum& paySum(int k, std::uint32_t rank) const { return m_pay[kLevelStart[k] + rank]; }
    /// Result code of the five-card hand whose colex rank is `rank`.
    int codeOf(std::uint32_t rank) const { return m_code5[rank]; }
    /// Bytes held by the tables.
    std::size_t bytes() const;

    /// Colex rank of k distinct deck indexes in ascending order: sum of C(sorted[i], i + 1).
    static std::uint32_t rank(const int* sorted, int k);
    /// C(n, k) for 0 <= n <= 52 and 0 <= k <= 5.
    static std::int64_t choose(int n, int k);

private:
    DrawTables() = default;
    void countSubsets(unsigned threads);
    void sumPays(unsigned threads);

    /// Where the sets of k cards start in m_pay: C(52, 0) + ... + C(52, k - 1).
    static constexpr std::uint32_t kLevelStart[5] = {0, 1, 53, 1379, 23479};

    const VariantRules* m_rules = nullptr;
    int m_codes = 0;
    std::vector<std::uint8_t> m_code5;    ///< [rank of 5 cards]: the hand's result code
    std::vector<std::uint8_t> m_count4;   ///< [rank of 4 cards][code], at most 48 each
    std::vector<std::uint16_t> m_count3;  ///< [rank of 3 cards][code], at most C(49, 2) each
    std::vector<std::uint32_t> m_count2;  ///< [rank of 2 cards][code]
    std::vector<std::uint32_t> m_count1;  ///< [card][code]
    std::vector<std::uint32_t> m_count0;  ///< [code]: the whole census
    std::vector<PaySum> m_pay;            ///< sets of 0, 1, 2, 3 then 4 cards, each by colex rank
};
