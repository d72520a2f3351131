// Ranks all 2 598 960 five-card hands of one 52-card deck with the rules of each variant and
// prints how many hands give each result code (and, on request, how many slots the winning-card
// highlight and the hold advisor mark).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/cards/rules/HandCensus.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out, "usage: kestravane-census [--variant ID] [--highlight] [--hold] [--help]\n"
                      "Ranks every five-card hand with the rules of each variant (10001..10008) and prints\n"
                      "  ID CODE COUNT        hands per result code, 0 up to the variant's highest code\n"
                      "  ID total 2598960\n"
                      "  --variant ID         only that variant\n"
                      "  --highlight          also ID highlight N COUNT: hands whose highlight marks N slots (0..5)\n"
                      "  --hold               also ID hold N COUNT: hands on which the advisor holds N slots (0..5)\n");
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
        const HandCensus t = HandCensus::run(rules, highlight, hold);
        for (std::size_t code = 0; code < t.codes.size(); ++code)
            std::printf("%d %zu %ld\n", static_cast<int>(rules.id), code, t.codes[code]);
        std::printf("%d total %ld\n", static_cast<int>(rules.id), t.total);
        if (highlight)
            for (int n = 0; n <= 5; ++n)
                std::printf("%d highlight %d %ld\n", static_cast<int>(rules.id), n, t.highlight[n]);
        if (hold)
            for (int n = 0; n <= 5; ++n) std::printf("%d hold %d %ld\n", static_cast<int>(rules.id), n, t.hold[n]);
    }
    return 0;
}
