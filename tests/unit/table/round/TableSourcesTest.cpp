// Only the round moves credits or writes the saved round: no file of the table outside round/
// calls the state store's money or saved-round setters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::regex kSetter(
    R"(\b(setMoney|setRoundStates|set(JacksOrBetter|TensOrBetter|AllAmerican|AceAndEight|DeucesWild|BonusDeuces|DoubleBonus|DoubleDoubleBonus)States)\s*\()");

/// Lines of `text` that call one of the setters (comments are code too here: a call written in a
/// comment still names a path around the round).
std::vector<int> setterLines(const std::string& text) {
    std::vector<int> lines;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, kSetter)) lines.push_back(n);
    return lines;
}

TEST(TableSources, TheScannerFindsEverySetterCall) {
    const struct {
        const char* text;
        size_t calls;
    } cases[] = {
        {"states->setMoney(c - cost);", 1},
        {"s->setRoundStates(gameLevel, text);", 1},
        {"states()->setDoubleDoubleBonusStates (text);", 1},
        {"x.setJacksOrBetterStates(a);\ny.setAceAndEightStates(b);", 2},
        {"int m = states->getMoney(); round->betOne();", 0},
        {"setMoneyLater(3); resetMoney();", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(setterLines(c.text).size(), c.calls) << c.text;
}

TEST(TableSources, OnlyTheRoundCallsTheMoneyAndSavedRoundSetters) {
    namespace fs = std::filesystem;
    const fs::path table = fs::path(KV_SOURCE_DIR) / "Classes" / "table";
    const fs::path round = table / "round";
    ASSERT_TRUE(fs::is_directory(table)) << table;
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(table)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        const auto rel = fs::relative(p, round);
        if (!rel.empty() && rel.begin()->string() != "..") continue;  // under round/
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        ++scanned;
        for (int line : setterLines(text.str())) ADD_FAILURE() << p.string() << ":" << line;
    }
    EXPECT_GT(scanned, 10);  // the table's files were found
}

}  // namespace
