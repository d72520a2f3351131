// kestravane-analyze: the report of a variant, the holds of one hand, and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Classes/cards/strategy/PerfectPlay.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

// Drives the built analyser as a child process and checks its exit code, standard output and
// standard error. Each test passes an argument string to run(), which fills two strings, and most
// then split the output with lines() to check it by position. The fixture skips the tests when the
// binary is absent. Expected figures come from literals, from the strategy core run in this
// process, or from the baked chart file. Temporary files go to the binary directory and carry the
// process id.
const std::string kTool = std::string(KV_TOOL_DIR) + "/kestravane-analyze";

// Runs the tool; standard output goes to `out`, standard error to `err`.
int run(const std::string& args, std::string& out, std::string& err) {
    // The process id keeps test processes running side by side off each other's file; within one
    // process the runs follow one another, so the name can be reused.
    const std::string errFile = std::string(KV_BINARY_DIR) + "/analyze-test-" + std::to_string(getpid()) + ".err";
    out.clear();
    // The command goes through a shell, so arguments containing spaces need their own quotes.
    // popen pipes only one stream, hence the file for standard error.
    FILE* p = popen((kTool + " " + args + " 2>" + errFile).c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Standard output is drained before this wait; waiting first could hang on a full pipe. The
    // child has ended by the time the error file is read.
    const int status = pclose(p);
    err.clear();
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) err.append(buf, n);
        std::fclose(e);
    }
    std::remove(errFile.c_str());
    // A child killed by a signal gives -1, which matches neither the 0 nor the 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A final newline adds no empty element: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class AnalyzeTool : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st;
        if (stat(kTool.c_str(), &st) != 0) GTEST_SKIP() << "analyser not built";
    }
};

TEST_F(AnalyzeTool, ReportsReturnHitAndEveryFinalCode) {
    std::string out, err;
    // The game as dealt is the default: a discard can come back.
    ASSERT_EQ(run("--variant 10001", out, err), 0) << err;
    std::vector<std::string> t = lines(out);
    ASSERT_EQ(t.size(), 16u) << out;  // return, hit, ten finals and the return at bets 1 to 4
    EXPECT_EQ(t[0], "10001 return 0.96595732");
    EXPECT_EQ(t[1], "10001 hit 0.443106");
    EXPECT_EQ(t[3], "10001 final 1 0.0000217522");
    ASSERT_EQ(run("--variant 10001 --draw table", out, err), 0) << err;
    // The whole report must be equal, which shows that leaving out --draw means the table draw.
    EXPECT_EQ(lines(out), t);
    ASSERT_EQ(run("--variant 10001 --draw casino", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    ASSERT_EQ(l.size(), 16u) << out;  // return, hit, codes 0..9, the return at bets 1..4
    EXPECT_EQ(l[0], "10001 return 0.99543904");
    EXPECT_EQ(l[1], "10001 hit 0.454565");
    EXPECT_EQ(l[2], "10001 final 0 0.5454346692");
    EXPECT_EQ(l[3], "10001 final 1 0.0000247583");
    // Code c sits at l[2 + c], so code 9 is l[11] and bets 1 to 4 follow at l[12] to l[15]. rfind
    // with position 0 matches only at the start of the line.
    EXPECT_EQ(l[11].rfind("10001 final 9 0.", 0), 0u);
    // Below the top bet the royal pays 250 a coin, not 800: the return is lower, the same at each.
    for (int bet = 1; bet <= 4; ++bet)
        EXPECT_EQ(l[size_t(11 + bet)], "10001 return-at " + std::to_string(bet) + " 0.98373457");
    EXPECT_NE(err.find("[analyze]"), std::string::npos);  // the time goes to standard error
    EXPECT_NE(err.find(" s"), std::string::npos);
}

// All eight variants under both draws: the report says what the strategy core computes on tables
// built from its own census of every hand, digit for digit.
TEST_F(AnalyzeTool, ReportsBothDrawsOfEveryVariantAsTheCoreComputesThem) {
    for (DrawRule draw : {DrawRule::Table, DrawRule::Casino}) {
        std::string out, err;
        // Without --variant one run reports every variant, so the loop below searches a single
        // output.
        ASSERT_EQ(run(std::string("--draw ") + drawRuleName(draw), out, err), 0) << err;
        for (const VariantRules& rules : VariantRules::all()) {
            const PerfectPlay p = PerfectPlay::compute(tablesOf(rules.id), rules.maxBet, rules.maxBet, draw);
            char expected[64];
            // The newline belongs to the expected text, so a figure with further digits does not
            // match.
            std::snprintf(expected, sizeof expected, "%d return %.8f\n", static_cast<int>(rules.id), p.returnRate);
            EXPECT_NE(out.find(expected), std::string::npos) << drawRuleName(draw) << " " << expected;
            double reported = 0;
            EXPECT_TRUE(PerfectPlay::returnFromReport(out, rules.id, reported));
        }
    }
}

TEST_F(AnalyzeTool, ListsAllHoldsOfAHandBestFirst) {
    std::string out, err;
    ASSERT_EQ(run("--variant 10001 --draw casino --hand \"KS QS JS TS 3D\"", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    // Five cards can each be held or thrown, 2^5 = 32 ways.
    ASSERT_EQ(l.size(), 32u);
    // One royal, one straight flush, seven flushes, six straights and nine high pairs: (4000 + 250
    // + 210 + 120 + 45) / 47 = 98.404255.
    EXPECT_EQ(l[0], "KS QS JS TS 98.404255");  // at the maximum bet, the royal pays 4000
    // Holding nothing prints as a lone dash; the leading newline ties it to the start of a line.
    EXPECT_NE(out.find("\n- "), std::string::npos);
    EXPECT_NE(out.find("\nKS QS JS TS 3D 0.000000\n"), std::string::npos);
    // Below the maximum bet the royal pays 250 per coin.
    ASSERT_EQ(run("--variant 10001 --draw casino --bet 1 --hand \"ks qs js 10s 3d\"", out, err), 0) << err;
    // Lower case and "10s" are accepted on input, yet the hold prints as capitals with T.
    EXPECT_EQ(lines(out)[0], "KS QS JS TS 7.978723");  // (250 + 50 + 42 + 24 + 9) / 47
    // At the table the discarded 3D can come back: the same coins over 48 cards.
    ASSERT_EQ(run("--variant 10001 --bet 1 --hand \"KS QS JS TS 3D\"", out, err), 0) << err;
    EXPECT_EQ(lines(out)[0], "KS QS JS TS 7.812500");  // 375 / 48
}

TEST_F(AnalyzeTool, WritesTheReportToAFileWhole) {
    const std::string file = std::string(KV_BINARY_DIR) + "/analyze-test-" + std::to_string(getpid()) + ".txt";
    std::string out, err, direct;
    ASSERT_EQ(run("--variant 10002 --out " + file, out, err), 0) << err;
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(run("--variant 10002", direct, err), 0);
    std::string written;
    // If the file cannot be opened, `written` stays empty and the comparison with the direct
    // output decides.
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) written.append(buf, n);
        std::fclose(f);
    }
    std::remove(file.c_str());
    EXPECT_EQ(written, direct);
    struct stat st;
    EXPECT_NE(stat((file + ".tmp").c_str(), &st), 0);  // no temporary left behind
}

TEST_F(AnalyzeTool, RefusesBadArguments) {
    // `message` is a fragment looked for anywhere in standard error, so the wording around it may
    // change.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--variant 10009", "unknown variant"},
        {"--variant 10001 --hand \"KS KS 7C 4H 2S\"", "twice"},
        {"--variant 10001 --hand \"KS KD 7C 4H\"", "five cards"},
        {"--variant 10001 --hand \"KS KD 7C 4H 1S\"", "not a card"},
        {"--hand \"KS KD 7C 4H 2S\"", "needs --variant"},
        {"--variant 10005 --bet 7", "not on the ladder"},
        {"--bet", "needs a value"},
        {"--draw", "needs a value"},
        {"--variant 10001 --draw dealer", "unknown draw"},
        {"--frobnicate", "unknown argument"},
        {"--variant 10001 --out /nonexistent-dir/report.txt", "cannot write"},
        {"--variant 10001 --hand \"KS KD 7C 4H 2S\" --out x.txt", "--out writes the report"},
        {"--chart", "--chart needs --variant"},
        {"--variant 10001 --chart --lines 1", "bad line count"},
        {"--variant 10001 --chart --lines", "needs a value"},
        {"--variant 10001 --chart --hand \"KS KS 7C 4H 2S\"", "twice"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(run(c.args, out, err), 2) << c.args;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
        // A refusal must print nothing on standard output, where a caller would take it for a
        // report.
        EXPECT_TRUE(out.empty()) << c.args;
    }
    std::string out, err;
    EXPECT_EQ(run("--help", out, err), 0);
    EXPECT_EQ(out.rfind("usage: kestravane-analyze", 0), 0u);
}

// A chart: one line per rule, then the chart's return beside perfect play's; the charts baked for
// the game are the same ones.
TEST_F(AnalyzeTool, PrintsAChartAndTheBakedOneMatchesIt) {
    std::string out, err;
    ASSERT_EQ(run("--variant 10001 --chart --draw casino --lines 25", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    ASSERT_GE(l.size(), 3u);
    // At most 25 rules, plus the closing return line.
    ASSERT_LE(l.size(), 26u);
    double shares = 0;
    // Stops before the last line, which holds the return and not a rule.
    for (std::size_t k = 0; k + 1 < l.size(); ++k) {
        SCOPED_TRACE(l[k]);
        EXPECT_EQ(l[k].rfind(std::to_string(k + 1) + " ", 0), 0u);
        const std::size_t at = l[k].rfind(" freq ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(l[k].size() - at, 16u);  // " freq 0.12345678"
        shares += std::stod(l[k].substr(at + 6));
    }
    // Each share is rounded to eight decimals, so 25 lines can be off by about 1.3e-7 together,
    // well inside the tolerance.
    EXPECT_NEAR(shares, 1.0, 1e-6);
    // The catch-all rule comes last, its name right after the line number: in "12 Discard" the
    // space is at 2 and the name at 3.
    EXPECT_EQ(l[l.size() - 2].find("Discard everything freq"), l[l.size() - 2].find(' ') + 1);
    const std::string& last = l.back();
    EXPECT_EQ(last.rfind("10001 chart_return 0.99", 0), 0u) << last;
    EXPECT_NE(last.find(" lines " + std::to_string(l.size() - 1) + " perfect 0.99543904"), std::string::npos) << last;

    std::ifstream baked(std::string(KV_BINARY_DIR) + "/Resources/strategy_charts.txt");
    if (!baked) GTEST_SKIP() << "charts not baked";
    bool found = false;
    for (std::string line; std::getline(baked, line);) {
        std::istringstream w(line);
        std::string what, draw;
        int variant = 0, bet = 0, limit = 0;
        std::size_t n = 0;
        double r = 0, p = 0;
        // Lines that do not parse as a chart header, or that describe another chart, are passed
        // over.
        if (!(w >> what >> variant >> draw >> bet >> limit >> n >> r >> p) || what != "chart" || variant != 10001 ||
            draw != "casino" || limit != 25)
            continue;
        found = true;
        EXPECT_EQ(n, l.size() - 1);
        // The ten characters are "0." and eight decimals; rounding there costs up to 5e-9, hence
        // the 6e-9.
        EXPECT_NEAR(r, std::stod(last.substr(std::string("10001 chart_return ").size(), 10)), 6e-9);
    }
    // Without this, a baked file lacking the chart would pass with nothing compared.
    EXPECT_TRUE(found);
}

TEST_F(AnalyzeTool, NamesTheRuleThatDecidesAHand) {
    std::string out, err;
    ASSERT_EQ(run("--variant 10001 --chart --draw casino --hand \"AH KH QH JH 3C\"", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    ASSERT_EQ(l.size(), 2u) << out;
    // The rule's number is left open, so the chart may be reordered without breaking this test.
    EXPECT_EQ(l[0].rfind("rule ", 0), 0u);
    EXPECT_NE(l[0].find(" 4 to a royal flush"), std::string::npos) << l[0];
    EXPECT_EQ(l[1].rfind("hold AH KH QH JH ", 0), 0u) << l[1];
}

}  // namespace
