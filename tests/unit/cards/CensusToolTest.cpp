// The census tool's output: one line per result code, then the total, and its error handling.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

const std::string kTool = std::string(KV_TOOL_DIR) + "/kestravane-census";

// Runs the tool through the shell and leaves its output in out, replacing what was there. Stderr
// is merged into stdout, so error texts can be searched too. The result is the exit status, or -1
// when the pipe can't be opened or the child did not exit normally.
int run(const std::string& args, std::string& out) {
    out.clear();
    FILE* p = popen((kTool + " " + args + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CensusTool : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st;
        // Skipping from SetUp keeps the test body from running, so a build without the tool
        // reports skips instead of failures.
        if (stat(kTool.c_str(), &st) != 0) GTEST_SKIP() << "census tool not built";
    }
};

TEST_F(CensusTool, PrintsCodesTotalAndSlotCounts) {
    std::string out;
    ASSERT_EQ(run("--variant 10005 --highlight --hold", out), 0);
    // Position 0 is required: the losing-hand line must open the output, with nothing before it.
    EXPECT_EQ(out.find("10005 0 2119728\n"), 0u) << out;
    // The leading newline ties each match to the start of a line.
    EXPECT_NE(out.find("\n10005 1 4\n10005 2 48\n"), std::string::npos);
    EXPECT_NE(out.find("\n10005 10 355080\n10005 total 2598960\n"), std::string::npos);
    EXPECT_NE(out.find("\n10005 highlight 0 2119728\n"), std::string::npos);
    // Five cards are held for codes 1, 3, 4, 5, 7, 8 and 9: 4 + 480 + 624 + 2068 + 12672 + 14472 +
    // 62232 = 92552.
    EXPECT_NE(out.find("\n10005 hold 5 92552\n"), std::string::npos);
    EXPECT_EQ(out.find("10001"), std::string::npos);  // only the variant asked for
}

TEST_F(CensusTool, RejectsBadArguments) {
    std::string out;
    EXPECT_EQ(run("--variant 10009", out), 2);
    EXPECT_NE(out.find("unknown variant"), std::string::npos);
    EXPECT_EQ(run("--frobnicate", out), 2);
    EXPECT_EQ(run("--help", out), 0);
    EXPECT_NE(out.find("usage: kestravane-census"), std::string::npos);
}

}  // namespace
