#include "AppTestEnv.h"

#include "Classes/app/GameDesktopHost.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::Settings::shared().reset();
        kv::Settings::shared().set("data_dir", dir.path());
        kv::HostBridge::shared().clearMethods();
        GameDesktopHost::install();
        kv::DesktopHost::setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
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
    EXPECT_NE(app.getOSVersion(), "osversionNULL");
    EXPECT_NE(app.getBrand(), "brandNULL");
    // Purchases and the coin shop do not exist on the desktop.
    EXPECT_EQ(app.checkSupportIAB(), -1);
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
    EXPECT_EQ(GameDesktopHost::deviceId(dir.path()), fresh);
}

TEST_F(DesktopHostTest, OpensOnlyWebAndStoreLinksWithoutAShell) {
    GameApp app;
    const std::string links[] = {
        "https://example.com/a?b=1&c=2", "http://example.com/", "market://details?id=x",
        "file:///etc/passwd", "javascript:alert(1)", "https://example.com/ x", "https://a/$(reboot)\n", "",
    };
    for (const std::string& url : links) app.openURL(url);
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=2"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "http://example.com/"}));
    EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", "market://details?id=x"}));
    app.openRateUS();
    ASSERT_EQ(launched.size(), 4u);
    EXPECT_EQ(launched[3][1], "market://details?id=com.quillfen.games.kestravane");
}

} // namespace
