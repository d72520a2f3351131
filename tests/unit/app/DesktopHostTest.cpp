/*
 * Runs the game against the desktop host and checks what it reports, which links it opens and how
 * chip packs are bought. Nothing outside the process is started: a recording launcher collects
 * command lines and a presenter answers dialogs in the player's place. The plain fixture uses a
 * GameApp without launching it, while the chip-pack fixture launches the full game, because its
 * purchases travel from the dialog through a host thread back to the main-thread queue and into
 * the game's money. Launcher and presenter are global hooks that capture test state, so they are
 * reset before that state goes away.
 */
#include "AppTestEnv.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "Classes/app/GameDesktopHost.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/ChoiceDialog.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::Settings::shared().setDefaults(GameApp::defaults());
        kv::Settings::shared().set("data_dir", dir.path());
        // Methods left in the shared bridge by another fixture would otherwise answer in place of
        // the desktop host.
        kv::HostBridge::shared().clearMethods();
        GameDesktopHost::install();
        kv::DesktopHost::setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The launcher captured this fixture, so it has to be removed before the fixture is
        // destroyed.
        kv::DesktopHost::setLauncher(nullptr);
        kv::HostBridge::shared().clearMethods();
        kv::Settings::shared().reset();
    }
    TempDataDir dir;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopHostTest, AnswersIdentityFromSettingsAndTheMachine) {
    kv::Settings::shared().set("app_version", "2.1.0");
    GameApp app;
    EXPECT_EQ(app.getCurrentAppVersion(), "2.1.0");
    EXPECT_EQ(app.getPackageID(), "com.quillfen.games.kestravane_android");
    // Version and brand differ between machines, so the test only rules out the words used when
    // there is no answer.
    EXPECT_NE(app.getOSVersion(), "osversionNULL");
    EXPECT_NE(app.getBrand(), "brandNULL");
    EXPECT_EQ(app.checkSupportIAB(), 1);  // purchases go through the chip-pack dialog
    EXPECT_EQ(app.getNetType(), -1);
    EXPECT_EQ(app.getInstalledAppList(), nullptr);
}

TEST_F(DesktopHostTest, DeviceIdentifierIsStableAndKeptInTheDataDirectory) {
    GameApp app;
    const std::string id = app.getUUID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(app.getUUID(), id);
    std::ifstream stored(dir.file("device_id"));
    std::string line;
    std::getline(stored, line);
    EXPECT_EQ(line, id);

    dir.write("device_id", "not an id\n");  // damaged: a new one replaces it
    const std::string fresh = app.getUUID();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    // Asking by directory, without the app, gives the same value, so the replacement was written
    // to disk and not just returned.
    EXPECT_EQ(GameDesktopHost::deviceId(dir.path()), fresh);
}

TEST_F(DesktopHostTest, OpensOnlyWebAndStoreLinksWithoutAShell) {
    GameApp app;
    // Three of the eight may start something. The others have a different scheme, contain a space
    // or a line break, or are empty.
    const std::string links[] = {
        "https://example.com/a?b=1&c=2", "http://example.com/",    "market://details?id=x", "file:///etc/passwd",
        "javascript:alert(1)",           "https://example.com/ x", "https://a/$(reboot)\n", "",
    };
    for (const std::string& url : links) app.openURL(url);
    ASSERT_EQ(launched.size(), 3u);
    // The address is one element of an argument list, so its '&' reaches the opener as plain text.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=2"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "http://example.com/"}));
    EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", "market://details?id=x"}));
    // The phone's store cannot be opened here: the player is told so in a box, nothing starts.
    std::vector<std::string> told;
    kv::ChoiceDialog::setPresenter([&](const kv::ChoiceDialog::Request& r) {
        told.push_back(r.message);
        return 0;
    });
    app.openRateUS();
    app.openMoreGame();  // no page set
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_EQ(told, (std::vector<std::string>{GameApp::kStoreUnavailable, GameApp::kMoreGamesUnavailable}));
    kv::Settings::shared().set("store_url", "https://store.example/");
    kv::Settings::shared().set("more_games_url", "https://example.com/moregames/index.html");
    app.openRateUS();
    app.openMoreGame();
    // Done before the ASSERT below, which can leave the test early, because the presenter refers
    // to the local list.
    kv::ChoiceDialog::setPresenter(nullptr);
    ASSERT_EQ(launched.size(), 5u);
    // The rating link is store_url with "details?id=" and the package appended; the other page is
    // opened exactly as set.
    EXPECT_EQ(launched[3][1], "https://store.example/details?id=com.quillfen.games.kestravane");
    EXPECT_EQ(launched[4][1], "https://example.com/moregames/index.html");
    EXPECT_EQ(told.size(), 2u);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
public:
    explicit ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before the variable changes, since setenv may invalidate the
            // pointer getenv returned. An empty optional means the variable did not exist, which
            // differs from existing with empty text; a null new value removes it.
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, old] : m_saved) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DesktopHostTest, LocalesWithoutCountryOrLanguageGiveTheFallbackWords) {
    struct Case {
        const char* lang;
        const char* language;
        const char* country;
    };
    const Case cases[] = {
        {"de_AT.UTF-8", "de", "AT"},
        {"pt", "pt", "DeviceIDNULL"},
        {"C", "languagenull", "DeviceIDNULL"},
        {"POSIX", "languagenull", "DeviceIDNULL"},
        {"C.UTF-8", "languagenull", "DeviceIDNULL"},
        {"", "languagenull", "DeviceIDNULL"},
    };
    GameApp app;
    for (const Case& c : cases) {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let LANG
        // decide. For "de_AT.UTF-8" the language is the part before '_' and the country the part
        // between '_' and '.'.
        ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}};
        EXPECT_EQ(app.getLanguage(), c.language) << c.lang;
        EXPECT_EQ(app.getCountry(), c.country) << c.lang;
    }
}

TEST_F(DesktopHostTest, OnlyWebPagesCountAsLinksABrowserCanOpen) {
    GameApp app;
    // Stricter than openURL, which also passes market links on. The scheme is compared without
    // regard to case.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/more", true}, {"HTTP://example.com/", true}, {"market://details?id=x", false},
        {"file:///etc/passwd", false},      {"https://a/ b", false},       {"", false},
    };
    for (const auto& [url, opens] : cases) EXPECT_EQ(app.canOpenURL(url), opens) << url;
    kv::Settings::shared().set("store_url", "market:/");
    EXPECT_FALSE(app.canOpenRateUS());
    kv::Settings::shared().set("store_url", "https://store.example/apps/");
    EXPECT_TRUE(app.canOpenRateUS());
    EXPECT_EQ(app.rateUsUrl(), "https://store.example/apps/details?id=com.quillfen.games.kestravane");
    EXPECT_FALSE(app.canOpenMoreGame());
    kv::Settings::shared().set("more_games_url", "http://maker.example/moregames/index.html");
    EXPECT_TRUE(app.canOpenMoreGame());
}

// The chip-pack dialog with the SDL dummy driver: a presenter stands in for the player, and
// the pack it picks reaches the game through the purchase callback from a host thread.
class ChipDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // AppFixture::SetUp installed the fake host; it is replaced by the desktop host before
        // launch() so that the game talks to the latter from the start.
        kv::HostBridge::shared().clearMethods();
        GameDesktopHost::install();
        launch();
        states()->setMoney(120);
    }
    void TearDown() override {
        // Reset first, since the presenter from answerWith() writes to members of this fixture.
        kv::ChoiceDialog::setPresenter(nullptr);
        AppFixture::TearDown();
    }
    // Answers the next dialog with `button`.
    void answerWith(int button) {
        kv::ChoiceDialog::setPresenter([this, button](const kv::ChoiceDialog::Request& r) {
            shown = r;
            ++shownCount;
            return button;
        });
    }
    // Runs main-thread work until the host's purchase report arrived (false after 5 s).
    bool awaitPurchase() {
        // The baseline is taken on entry, so call this right after the purchase without draining
        // the queue in between. A report delivered earlier would be part of the baseline and the
        // wait would time out.
        const unsigned long before = kv::HostBridge::shared().deliveredCallbacks();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (kv::HostBridge::shared().deliveredCallbacks() == before) {
            if (std::chrono::steady_clock::now() > until) return false;
            kv::MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The latest request the presenter saw and how many it has seen.
    kv::ChoiceDialog::Request shown;
    int shownCount = 0;
};

TEST_F(ChipDialogTest, EachPackIsCreditedOnceFromAHostThread) {
    const int packs[] = {500, 2000, 10000};
    int expected = 120;
    for (int i = 0; i < 3; ++i) {
        // The pack index is also the button index, so the money goes from 120 to 620, 2620 and
        // then 12620.
        answerWith(i);
        if (i == 2)
            app->openCoinCar();  // the coin shop is the same dialog
        else
            app->buyChips();
        EXPECT_EQ(states()->getMoney(), expected) << "nothing is credited before the host reports";
        ASSERT_TRUE(awaitPurchase()) << packs[i];
        expected += packs[i];
        EXPECT_EQ(states()->getMoney(), expected) << packs[i];
        EXPECT_EQ(app->getPaySucceeded(), 1);
        // Cleared so that the 1 in the next round can only come from that round's own report.
        app->setPaySucceeded(0);
    }
    EXPECT_EQ(shownCount, 3);
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"500 chips", "2 000 chips", "10 000 chips", "Cancel"}));
    EXPECT_EQ(shown.cancelButton, 3);
}

TEST_F(ChipDialogTest, CancelClosingOrNoWayToShowTheDialogCreditsNothing) {
    const unsigned long reportsBefore = kv::HostBridge::shared().deliveredCallbacks();
    const int answers[] = {3, -1, 9};  // Cancel, the box closed, an answer that is no button
    for (int answer : answers) {
        answerWith(answer);
        app->buyChips();
    }
    EXPECT_EQ(shownCount, 3);
    // SDL's own message box under the dummy driver, with no display to fall back on.
    ScopedEnv env{{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};
    kv::ChoiceDialog::setPresenter(nullptr);
    // With no display the message box cannot open, and -1 is the same answer as a closed box.
    EXPECT_EQ(kv::ChoiceDialog::showMessageBox({"Buy Chips", "?", {"500 chips", "Cancel"}, 0, 1}), -1);
    app->buyChips();
    kv::MainThreadQueue::shared().drain();
    // Gives a host thread, had one been started by mistake, time to queue its report; the second
    // drain would then deliver it and change the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kv::MainThreadQueue::shared().drain();
    EXPECT_EQ(kv::HostBridge::shared().deliveredCallbacks(), reportsBefore) << "no purchase report was started";
    EXPECT_EQ(states()->getMoney(), 120);
}

TEST_F(ChipDialogTest, ADialogIsNeverAskedForFromInsideAnother) {
    // -2 is neither a button nor the refusal value, so it shows whether the inner call was made at
    // all.
    int inner = -2;
    kv::ChoiceDialog::setPresenter([&](const kv::ChoiceDialog::Request& r) {
        // The nested request must be refused without calling this presenter again, or it would
        // recurse without end.
        inner = kv::ChoiceDialog::ask(r);  // a second press while the first is open
        return 0;
    });
    app->buyChips();
    EXPECT_EQ(inner, -1);
    ASSERT_TRUE(awaitPurchase());
    // The outer answer still counts: button 0 adds 500 to the starting 120.
    EXPECT_EQ(states()->getMoney(), 620);
}

}  // namespace
