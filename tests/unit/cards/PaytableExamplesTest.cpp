// The example hands on the paytable pictures against the game's own classifier: the shipped
// examples all show their rows, and a wrong or missing one is named.
#include <gtest/gtest.h>

#include "tools/baker/examples/PaytableExamples.h"

namespace {

TEST(PaytableExamples, EveryShippedExampleIsClassifiedAsItsRow) {
    for (const VariantRules& rules : VariantRules::all()) {
        SCOPED_TRACE(rules.name);
        EXPECT_EQ(PaytableExamples::mismatches(rules), std::vector<std::string>());
    }
}

TEST(PaytableExamples, AWrongOrMissingExampleIsNamed) {
    struct Case {
        int variant;
        const char* caption;
        const char* hand;  // nullptr: the example is missing
        const char* says;
    } cases[] = {
        // A deuce as the kicker makes three sevens four of a kind where deuces are wild.
        {10005, "reward_three_of_a_kind", "7s 7h 7d Kc 2h",
         "the example 7s 7h 7d Kc 2h is classified as four of a kind"},
        {10006, "reward_three_of_a_kind", "7s 7h 7d Kc 2h", "Bonus Deuces, three of a kind: the example"},
        {10001, "reward_jacks_or_better", "Th Tc 8s 5d 2h", "classified as no paying hand (code 0)"},
        {10002, "reward_tens_or_better", "9h 9c 8s 5d 2h", "classified as no paying hand"},
        {10007, "reward_full_house", "Ks Kh Kd Kc 4h", "not code"},
        {10008, "reward_flush", nullptr, "no example hand for reward_flush"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.caption) + " " + (k.hand ? k.hand : "(missing)"));
        const VariantRules* rules = VariantRules::forId(k.variant);
        ASSERT_NE(rules, nullptr);
        PaytableExamples::Examples examples = PaytableExamples::all();
        if (k.hand)
            ASSERT_TRUE(PaytableExamples::parse(k.hand, examples[k.caption]));
        else
            examples.erase(k.caption);
        const std::vector<std::string> lines = PaytableExamples::mismatches(*rules, examples);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(k.says), std::string::npos) << lines[0];
    }
}

TEST(PaytableExamples, HandTextReadsFiveCardsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"7s 7h 7d Kc 4h", true},
        {"Ts Js Qs Ks As", true},
        {"7s 7h 7d Kc", false},
        {"7s 7h 7d Kc 4h 5h", false},
        {"7x 7h 7d Kc 4h", false},
        {"17s 7h 7d Kc 4h", false},
        {"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Hand h{};
        EXPECT_EQ(PaytableExamples::parse(k.text, h), k.ok);
        if (k.ok) {
            EXPECT_EQ(PaytableExamples::text(h), k.text);
        }
    }
}

}  // namespace
