#pragma once
// Every five-card hand of the deck ranked under one variant's rules, for checking paytables and returns.
#include <vector>

#include "Classes/cards/rules/VariantRules.h"

/// Ranks every one of the 2 598 960 five-card hands of a 52-card deck with one variant's rules.
/// The highlight and hold tallies are optional (they cost about as much again each).
struct HandCensus {
    std::vector<long> codes;                 ///< hands per result code, 0 .. highestCode()
    long highlight[6] = {0, 0, 0, 0, 0, 0};  ///< hands whose highlight marks n slots
    long hold[6] = {0, 0, 0, 0, 0, 0};       ///< hands on which the advisor holds n slots
    long total = 0;

    /// Runs the census of `rules`.
    static HandCensus run(const VariantRules& rules, bool withHighlight, bool withHold);
};
