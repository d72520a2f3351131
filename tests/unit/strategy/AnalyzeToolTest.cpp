// kestravane-analyze: the report of a variant, the holds of one hand, and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kTool = std::string(KV_BINARY_DIR) + "/bin/kestravane-analyze";

// Runs the tool; standard output goes to `out`, standard error to `err`.
int run(const std::string& args, std::string& out, std::string& err) {
    const std::string errFile = std::string(KV_BINARY_DIR) + "/analyze-test-" + std::to_string(getpid()) + ".err";
    out.clear();
    FILE* p = popen((kTool + " " + args + " 2>" + errFile).c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    err.clear();
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) err.append(buf, n);
        std::fclose(e);
    }
    std::remove(errFile.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    ASSERT_EQ(run("--variant 10001", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    ASSERT_EQ(l.size(), 16u) << out;  // return, hit, codes 0..9, the return at bets 1..4
    EXPECT_EQ(l[0], "10001 return 0.99543904");
    EXPECT_EQ(l[1], "10001 hit 0.454565");
    EXPECT_EQ(l[2], "10001 final 0 0.5454346692");
    EXPECT_EQ(l[3], "10001 final 1 0.0000247583");
    EXPECT_EQ(l[11].rfind("10001 final 9 0.", 0), 0u);
    // Below the top bet the royal pays 250 a coin, not 800: the return is lower, the same at each.
    for (int bet = 1; bet <= 4; ++bet)
        EXPECT_EQ(l[size_t(11 + bet)], "10001 return-at " + std::to_string(bet) + " 0.98373457");
    EXPECT_NE(err.find("[analyze]"), std::string::npos);  // the time goes to standard error
    EXPECT_NE(err.find(" s"), std::string::npos);
}

TEST_F(AnalyzeTool, ListsAllHoldsOfAHandBestFirst) {
    std::string out, err;
    ASSERT_EQ(run("--variant 10001 --hand \"KS QS JS TS 3D\"", out, err), 0) << err;
    const std::vector<std::string> l = lines(out);
    ASSERT_EQ(l.size(), 32u);
    EXPECT_EQ(l[0], "KS QS JS TS 98.404255");  // at the maximum bet, the royal pays 4000
    EXPECT_NE(out.find("\n- "), std::string::npos);
    EXPECT_NE(out.find("\nKS QS JS TS 3D 0.000000\n"), std::string::npos);
    // Below the maximum bet the royal pays 250 per coin.
    ASSERT_EQ(run("--variant 10001 --bet 1 --hand \"ks qs js 10s 3d\"", out, err), 0) << err;
    EXPECT_EQ(lines(out)[0], "KS QS JS TS 7.978723");  // (250 + 50 + 42 + 24 + 9) / 47
}

TEST_F(AnalyzeTool, WritesTheReportToAFileWhole) {
    const std::string file = std::string(KV_BINARY_DIR) + "/analyze-test-" + std::to_string(getpid()) + ".txt";
    std::string out, err, direct;
    ASSERT_EQ(run("--variant 10002 --out " + file, out, err), 0) << err;
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(run("--variant 10002", direct, err), 0);
    std::string written;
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
        {"--frobnicate", "unknown argument"},
        {"--variant 10001 --out /nonexistent-dir/report.txt", "cannot write"},
        {"--variant 10001 --hand \"KS KD 7C 4H 2S\" --out x.txt", "--out writes the report"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(run(c.args, out, err), 2) << c.args;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
        EXPECT_TRUE(out.empty()) << c.args;
    }
    std::string out, err;
    EXPECT_EQ(run("--help", out, err), 0);
    EXPECT_EQ(out.rfind("usage: kestravane-analyze", 0), 0u);
}

}  // namespace
