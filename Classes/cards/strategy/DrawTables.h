#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/VariantRules.h"

/// How often each result code of one variant turns up among the final hands that contain a given
/// set of cards, for every set of 0 to 4 cards of the deck. Built once per variant by ranking
/// every five-card hand with the variant's own classifier, so the tables always follow the rules
/// that settlement pays on. About 4 MB; immutable once built and safe to read from several threads.
class DrawTables {
public:
    /// Result codes a variant may have, 0 included (the rules have at most 14).
    static constexpr int kMaxCodes = 16;

    /// Ranks every five-card hand with `rules` and fills the tables (about 0.1 s on one core).
    /// `rules` must outlive the tables (the rows of VariantRules live for the whole process).
    static std::unique_ptr<DrawTables> build(const VariantRules& rules);

    const VariantRules& rules() const { return *m_rules; }
    /// Number of result codes, 0 included: highestCode() + 1.
    int codes() const { return m_codes; }
    /// Final hands per result code that contain the k (0..4) cards with deck indexes `sorted`
    /// (ascending, distinct); `out` gets codes() values.
    void countsContaining(const int* sorted, int k, std::int64_t* out) const;
    /// Bytes held by the tables.
    std::size_t bytes() const;

    /// Colex rank of k distinct deck indexes in ascending order: sum of C(sorted[i], i + 1).
    static std::uint32_t rank(const int* sorted, int k);
    /// C(n, k) for 0 <= n <= 52 and 0 <= k <= 5.
    static std::int64_t choose(int n, int k);

private:
    DrawTables() = default;
    void countSubsets(const std::vector<std::uint8_t>& code5);

    const VariantRules* m_rules = nullptr;
    int m_codes = 0;
    std::vector<std::uint8_t> m_count4;   ///< [rank of 4 cards][code], at most 48 each
    std::vector<std::uint16_t> m_count3;  ///< [rank of 3 cards][code], at most C(49, 2) each
    std::vector<std::uint32_t> m_count2;  ///< [rank of 2 cards][code]
    std::vector<std::uint32_t> m_count1;  ///< [card][code]
    std::vector<std::uint32_t> m_count0;  ///< [code]: the whole census
};
