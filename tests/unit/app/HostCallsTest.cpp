/*
 * Checks how the game app talks to its Java host and how its text helpers shape the answers. The
 * fixture pairs a fake host with an app; a test scripts answers, installs the fake, calls the app
 * and then reads back both the returned value and the calls the fake recorded. With no scripted
 * method a call falls back to a fixed value or does nothing. The helper tests need no host and run
 * tables of inputs through the encoding, date and splitting functions.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApp.h"
#include "engine/base/Array.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/host/FakeHost.h"

namespace {

// Copies a string array out for comparison. A null array gives an empty list, so a caller that
// must tell null from empty checks the pointer itself. The cast is unchecked, so the array must
// hold kv::String objects.
std::vector<std::string> strings(kv::Array* array) {
    std::vector<std::string> out;
    if (!array) return out;
    for (kv::Ref* r : *array) out.push_back(static_cast<kv::String*>(r)->str());
    return out;
}

class HostCallsTest : public ::testing::Test {
protected:
    kv::FakeHost fake{GameApp::kHostClass};
    GameApp app;
};

TEST_F(HostCallsTest, EveryCallFallsBackWithoutAHost) {
    // The app already exists when the fake is installed, so the values seen here come from asking
    // the host at call time, not at construction.
    fake.install();  // no methods at all
    EXPECT_EQ(app.getCurrentAppVersion(), "1.0");
    EXPECT_EQ(app.checkSupportIAB(), -1);
    // The platform suffix is added to the fallback too, just as it is to a real package name.
    EXPECT_EQ(app.getPackageID(), "packageIDNULL_android");
    EXPECT_EQ(app.getOSVersion(), "osversionNULL");
    EXPECT_EQ(app.getNetType(), -1);
    EXPECT_EQ(app.getUUID(), "DeviceIDNULL");
    EXPECT_EQ(app.getCountry(), "DeviceIDNULL");
    EXPECT_EQ(app.getLanguage(), "languagenull");
    EXPECT_EQ(app.getBrand(), "brandNULL");
    EXPECT_EQ(app.getInstalledAppList(), nullptr);
    // With no host method to answer, showVideoAds must leave the stored value alone, so the 7 set
    // here survives.
    app.setisShowVideo(7);
    app.showVideoAds();
    EXPECT_EQ(app.getisShowVideo(), 7);
    // Void calls simply do nothing.
    app.openURL("https://example.com/");
    app.buyChips();
    app.getGoodsItemNumber();
    app.openCoinCar();
    for (const char* m : {"openURL", "buyChips", "getGoodsItemNumber", "openCoinCarAct", "getVersion"})
        EXPECT_EQ(fake.countOf(m), 1) << m;
    // countOf also counts attempts on a method the host lacks, while callsOf lists calls that
    // reached one. Hence one attempt above and an empty list here.
    EXPECT_TRUE(fake.callsOf("openURL").empty());
}

TEST_F(HostCallsTest, HostAnswersAreUsedAndIdentityTextsEncoded) {
    fake.answerString("getVersion", "2.3")
        .answerString("getPackageId", "com.example.game")
        .answerString("getOSVersion", "Android 5.1")
        .answerString("getDeviceId", "ab cd/ef")
        .answerString("getCountry", "DE")
        .answerString("getLanguage", "de&x=1")
        .answerString("getBrand", "Äcme")
        .answerString("getInstalledAppList", "a.b#c.d##e")
        .answerInt("checkSupportIAB", 1)
        .answerInt("getNetWorkType", 3)
        .answerInt("showVideo", 0)
        .answerVoid("openURL", "(Ljava/lang/String;)V")
        .answerVoid("buyChips")
        .answerVoid("getGoodsItemNumber")
        .answerVoid("openCoinCarAct");
    fake.install();
    EXPECT_EQ(app.getCurrentAppVersion(), "2.3");
    EXPECT_EQ(app.getPackageID(), "com.example.game_android");
    EXPECT_EQ(app.getOSVersion(), "Android 5.1");  // raw; encoded where it is sent
    EXPECT_EQ(app.getUUID(), "ab%20cd%2Fef");
    EXPECT_EQ(app.getCountry(), "DE");
    EXPECT_EQ(app.getLanguage(), "de%26x%3D1");
    // Encoding works on bytes, not characters: the first letter is two bytes in UTF-8, C3 84, and
    // each gets its own escape.
    EXPECT_EQ(app.getBrand(), "%C3%84cme");
    // The list is split at '#', and the doubled '#' yields an empty entry instead of being merged
    // away.
    EXPECT_EQ(strings(app.getInstalledAppList()), (std::vector<std::string>{"a.b", "c.d", "", "e"}));
    EXPECT_EQ(app.checkSupportIAB(), 1);
    EXPECT_EQ(app.getNetType(), 3);
    app.showVideoAds();
    // Here the host answers 0, and that answer replaces the stored value.
    EXPECT_EQ(app.getisShowVideo(), 0);

    app.openURL("https://example.com/x");
    auto opened = fake.callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].args.size(), 1u);
    EXPECT_EQ(opened[0].args[0].s, "https://example.com/x");
    app.buyChips();
    app.openCoinCar();
    app.getGoodsItemNumber();
    EXPECT_EQ(fake.callsOf("buyChips").size(), 1u);
    EXPECT_EQ(fake.callsOf("openCoinCarAct").size(), 1u);
    EXPECT_EQ(fake.callsOf("getGoodsItemNumber").size(), 1u);
}

// Four link requests lead to three opened addresses, because the empty more-games setting opens
// nothing. The store link is checked twice, once with the defaults and once with a configured base
// to which the details path and the id are appended.
TEST_F(HostCallsTest, StoreAndMoreGamesLinks) {
    fake.answerVoid("openURL", "(Ljava/lang/String;)V");
    fake.install();
    kv::Settings& s = kv::Settings::shared();
    s.setDefaults(GameApp::defaults());
    app.openRateUS();
    s.set("more_games_url", "");
    app.openMoreGame();  // not configured: nothing is opened
    s.set("more_games_url", "http://maker.example/moregames/index.html");
    app.openMoreGame();
    s.set("store_url", "https://store.example/apps");
    app.openRateUS();
    // The settings are shared, so they are reset before the assertions: a failing ASSERT leaves
    // the test at once and would skip a later reset.
    s.reset();
    auto opened = fake.callsOf("openURL");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].args[0].s, "market://details?id=com.quillfen.games.kestravane");
    EXPECT_EQ(opened[1].args[0].s, "http://maker.example/moregames/index.html");
    EXPECT_EQ(opened[2].args[0].s, "https://store.example/apps/details?id=com.quillfen.games.kestravane");
}

TEST(TextHelpers, UrlEncode) {
    // Letters, digits and the marks - _ . ~ stay; the other bytes become a percent sign and two
    // uppercase hex digits. The case with a zero byte gives its length, since a plain literal
    // would end at that byte.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a b/c", "a%20b%2Fc"},
        {"A-Z_0.9~", "A-Z_0.9~"},
        {"", ""},
        {"a&b=c?d#e%", "a%26b%3Dc%3Fd%23e%25"},
        {"\xE4", "%E4"},
        {std::string("x\0y", 3), "x%00y"},
        {"\n+", "%0A%2B"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameApp::url_encode(c.in), c.out) << c.in;
}

// Values that travel as they are in a query: only what would break or change the query is escaped.
TEST(TextHelpers, QueryValue) {
    // Unlike url_encode, this leaves / : ? and parentheses readable. It still escapes & = # % and
    // +, as well as spaces, control bytes and bytes outside ASCII.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"com.example.poker_android", "com.example.poker_android"},
        {"market://details?id=a/b:c", "market://details?id%3Da/b:c"},
        {"Linux 6.1 (x86_64)", "Linux%206.1%20(x86_64)"},
        {"a&b=c#d%e+f", "a%26b%3Dc%23d%25e%2Bf"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("x\0y\t\x7F", 5), "x%00y%09%7F"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kv::queryValue(c.in), c.out) << c.in;
}

// Parts compare as numbers from the year down, so "3" equals "03" and 2016-1-1 beats 2015-12-31.
// The result is 1, -1 or 0, and -2 where the two dates differ in their number of parts. A trailing
// '-' adds no part, so "2015-3-7-" still equals "2015-3-7".
TEST(TextHelpers, TimeCompare) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"2015-3-7", "2015-3-6", 1},   {"2015-3-6", "2015-3-7", -1},   {"2015-3-7", "2015-03-07", 0},
        {"2016-1-1", "2015-12-31", 1}, {"2015-2-28", "2015-3-1", -1},  {"2015-3", "2015-3-7", -2},
        {"2015-3-7", "", -2},          {"2015-3-7-1", "2015-3-7", -2}, {"2015-3-7-", "2015-3-7", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GameApp::timeCompare(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(TextHelpers, ComponentByChar) {
    EXPECT_EQ(strings(GameApp::componentByChar("2015-3-7", '-')), (std::vector<std::string>{"2015", "3", "7"}));
    // A separator at the end adds no empty part, while a doubled or leading one does.
    EXPECT_EQ(strings(GameApp::componentByChar("a--b-", '-')), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(strings(GameApp::componentByChar("-a", '-')), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(strings(GameApp::componentByChar("", '-')).empty());
}

}  // namespace
