/*
 * Visits each five-card combination once through nested, rising deck indices and tallies its
 * result code, plus the highlight and hold sizes when asked.
 */
#include "Classes/cards/rules/HandCensus.h"

HandCensus HandCensus::run(const VariantRules& rules, bool withHighlight, bool withHold) {
    HandCensus t;
    // The extra element gives highestCode() itself a counter, as award() results index this vector
    // directly.
    t.codes.assign(rules.highestCode() + 1, 0);
    CardValue deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = CardValue::fromDeckIndex(i);
    Hand h;
    // Each bound leaves room for the later cards: a ends at 47, leaving 48 to 51.
    for (int a = 0; a < 48; ++a) {
        h[0] = deck[a];
        for (int b = a + 1; b < 49; ++b) {
            h[1] = deck[b];
            for (int c = b + 1; c < 50; ++c) {
                h[2] = deck[c];
                for (int d = c + 1; d < 51; ++d) {
                    h[3] = deck[d];
                    for (int e = d + 1; e < 52; ++e) {
                        h[4] = deck[e];
                        ++t.codes[rules.award(h)];
                        if (withHighlight) ++t.highlight[rules.awardBright(h).count()];
                        if (withHold) ++t.hold[rules.holdAdvice(h).count()];
                        ++t.total;
                    }
                }
            }
        }
    }
    return t;
}
