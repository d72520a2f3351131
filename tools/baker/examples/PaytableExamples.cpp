#include "tools/baker/examples/PaytableExamples.h"

#include <sstream>

namespace {
const char kRanks[] = "A23456789TJQK";
const char kSuits[] = "hscd";

PaytableExamples::Examples build() {
    // Deuces are wild in two games: an example that is not about deuces carries none, so it
    // means the same hand on every table.
    const std::pair<const char*, const char*> texts[] = {
        {"reward_royal_flush", "Ts Js Qs Ks As"},
        {"reward_natural_royal_flush", "Th Jh Qh Kh Ah"},
        {"reward_straight_flush", "5h 6h 7h 8h 9h"},
        {"reward_four_for_a_kind", "Qh Qs Qc Qd 7c"},
        {"reward_full_house", "Ks Kh Kd 4c 4h"},
        {"reward_flush", "Ac Tc 8c 5c 3c"},
        {"reward_straight", "5d 6s 7h 8c 9s"},
        {"reward_three_of_a_kind", "7s 7h 7d Kc 4h"},
        {"reward_two_pair", "Js Jd 4h 4c 9s"},
        {"reward_jacks_or_better", "Kh Kc 8s 5d 2h"},
        {"reward_tens_or_better", "Td Ts 7h 4c 2s"},
        {"reward_four_aces_or_eights", "8h 8s 8c 8d Qs"},
        {"reward_four_sevens", "7h 7s 7c 7d Kh"},
        {"reward_four_aces", "Ah As Ac Ad 9c"},
        {"reward_four_2_3_or_4", "3h 3s 3c 3d Ks"},
        {"reward_four_5_k", "9h 9s 9c 9d 4h"},
        {"reward_four_aces_w_2_3_or_4", "Ah As Ac Ad 3h"},
        {"reward_four_2_3_or_4_w_A_4", "4h 4s 4c 4d As"},
        {"reward_four_deuces", "2h 2s 2c 2d Ks"},
        {"reward_four_deuces_plus_ace", "2h 2s 2c 2d As"},
        {"reward_wild_royal_flush", "Ts Js 2c Ks As"},
        {"reward_five_of_a_kind", "8h 8s 8c 2d 2h"},
        {"reward_five_aces", "Ah As Ac Ad 2h"},
        {"reward_five_3_5", "4h 4s 4c 2d 2s"},
        {"reward_five_6_k", "9h 9s 2d 2c 2s"},
    };
    PaytableExamples::Examples out;
    for (const auto& t : texts) {
        Hand h{};
        if (PaytableExamples::parse(t.second, h)) out[t.first] = h;
    }
    return out;
}
}  // namespace

const PaytableExamples::Examples& PaytableExamples::all() {
    static const Examples examples = build();
    return examples;
}

bool PaytableExamples::parse(const std::string& text, Hand& out) {
    std::istringstream in(text);
    Hand h{};
    for (CardValue& c : h) {
        std::string t;
        if (!(in >> t) || t.size() != 2) return false;
        const std::string ranks = kRanks, suits = kSuits;
        const size_t r = ranks.find(t[0]), s = suits.find(t[1]);
        if (r == std::string::npos || s == std::string::npos) return false;
        c = CardValue{int(r) + 1, int(s)};
    }
    std::string rest;
    if (in >> rest) return false;
    out = h;
    return true;
}

std::string PaytableExamples::text(const Hand& hand) {
    std::string out;
    for (const CardValue& c : hand) {
        if (!out.empty()) out += ' ';
        out += kRanks[(c.number - 1) % 13];
        out += kSuits[c.suit & 3];
    }
    return out;
}

std::vector<std::string> PaytableExamples::mismatches(const VariantRules& rules, const Examples& examples) {
    std::vector<std::string> out;
    for (const PaytableRow& row : rules.paytable) {
        const auto it = examples.find(row.captionKey);
        std::ostringstream line;
        line << rules.name << ", " << row.hand << ": ";
        if (it == examples.end()) {
            line << "no example hand for " << row.captionKey;
            out.push_back(line.str());
            continue;
        }
        const int code = rules.award(it->second);
        if (code == row.code) continue;
        const PaytableRow* as = rules.row(code);
        line << "the example " << text(it->second) << " is classified as "
             << (as ? std::string(as->hand) : std::string("no paying hand")) << " (code " << code << "), not code "
             << row.code;
        out.push_back(line.str());
    }
    return out;
}
