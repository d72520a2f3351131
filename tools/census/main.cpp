// Ranks all 2 598 960 five-card hands of one 52-card deck with the rules of each variant and
// prints how many hands give each result code (and, on request, how many slots the winning-card
// highlight and the hold advisor mark).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/cards/rules/VariantRules.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: kestravane-census [--variant ID] [--highlight] [--hold] [--help]\n"
                 "Ranks every five-card hand with the rules of each variant (10001..10008) and prints\n"
                 "  ID CODE COUNT        hands per result code, 0 up to the variant's highest code\n"
                 "  ID total 2598960\n"
                 "  --variant ID         only that variant\n"
                 "  --highlight          also ID highlight N COUNT: hands whose highlight marks N slots (0..5)\n"
                 "  --hold               also ID hold N COUNT: hands on which the advisor holds N slots (0..5)\n");
}

struct Tally {
    std::vector<long> codes;
    long highlight[6] = {0, 0, 0, 0, 0, 0};
    long hold[6] = {0, 0, 0, 0, 0, 0};
    long total = 0;
};

void census(const VariantRules& rules, bool highlight, bool hold, Tally& t) {
    t.codes.assign(rules.highestCode() + 1, 0);
    CardValue deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = CardValue::fromDeckIndex(i);
    Hand h;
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
                        if (highlight) ++t.highlight[rules.awardBright(h).count()];
                        if (hold) ++t.hold[rules.holdAdvice(h).count()];
                        ++t.total;
                    }
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    bool highlight = false, hold = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--highlight") {
            highlight = true;
        } else if (arg == "--hold") {
            hold = true;
        } else if (arg == "--variant" && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || !VariantRules::forId(static_cast<int>(v))) {
                std::fprintf(stderr, "[census] unknown variant '%s' (10001..10008)\n", argv[i]);
                return 2;
            }
            only = static_cast<int>(v);
        } else {
            std::fprintf(stderr, "[census] unknown argument '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    for (const VariantRules& rules : VariantRules::all()) {
        if (only && rules.id != only) continue;
        Tally t;
        census(rules, highlight, hold, t);
        for (std::size_t code = 0; code < t.codes.size(); ++code)
            std::printf("%d %zu %ld\n", static_cast<int>(rules.id), code, t.codes[code]);
        std::printf("%d total %ld\n", static_cast<int>(rules.id), t.total);
        if (highlight)
            for (int n = 0; n <= 5; ++n) std::printf("%d highlight %d %ld\n", static_cast<int>(rules.id), n, t.highlight[n]);
        if (hold)
            for (int n = 0; n <= 5; ++n) std::printf("%d hold %d %ld\n", static_cast<int>(rules.id), n, t.hold[n]);
    }
    return 0;
}
