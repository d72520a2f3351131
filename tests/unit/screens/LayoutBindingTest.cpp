// Every screen binds exactly its own selectors and members, refuses the rest, and copes with a
// member of the wrong kind.
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ZylBrokeSceneLoader.h"
#include "Classes/screens/ZylChooseScene.h"
#include "Classes/screens/ZylChooseSceneLoader.h"
#include "Classes/screens/ZylHelpScene.h"
#include "Classes/screens/ZylHelpSceneLoader.h"
#include "Classes/screens/ZylHighScoreSceneLoader.h"
#include "Classes/screens/ZylMainSceneLoader.h"
#include "Classes/screens/ZylMinBetSceneLoader.h"
#include "Classes/screens/ZylMistakesScene.h"
#include "Classes/screens/ZylPaytableScene.h"
#include "Classes/screens/ZylPaytableSceneLoader.h"
#include "Classes/screens/ZylRecallScene.h"
#include "Classes/screens/ZylSettingScene.h"
#include "Classes/screens/ZylSettingSceneLoader.h"
#include "Classes/screens/ZylStatsSceneLoader.h"
#include "Classes/screens/ZylStrategyScene.h"
#include "ScreensFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Sprite.h"

namespace {

// One row for each layout file: the class its root node must carry, and the names that class has
// to accept when the reader binds the layout to it. A name added to a layout needs its entry here
// too, or the accepting checks never try it.
struct Vocabulary {
    const char* file;
    const char* className;
    // Held as a function, so a loader is obtained only when a test registers it, not while the
    // table is being built.
    std::function<kv::NodeLoader*()> loader;
    // Empty for a screen without menu handlers; the loop over it then does nothing and only the
    // "noSuchPress" check remains.
    std::vector<const char*> selectors;
    std::vector<const char*> members;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Vocabulary>& vocabularies() {
    static const std::vector<Vocabulary> v = {
        {"homescene",
         "ZylMainScene",
         [] { return ZylMainSceneLoader::loader(); },
         {"rateusPress", "moregamePress", "soundPress", "highscorePress", "statsPress", "helpPress", "playgamePress",
          "btnBuyChipPressed"},
         {"soundItem", "rateItem", "highScoreItem", "moreItem", "helpItem", "stateItem", "playItem", "buyItem",
          "light1", "light2", "light3", "light4", "kestravaneitem"}},
        {"choosescene",
         "ZylChooseScene",
         [] { return ZylChooseSceneLoader::loader(); },
         {"btnExchangePressed", "btnBackPressed", "btnExCancelPressed", "btnExcOKPressed", "btnClosePressed",
          "btnExcOKSucPressed", "cartPress"},
         {"labelExp", "labelTotalCredits", "labelLevel", "labelBonusTime", "labelExResult", "labelNum", "layerExchange",
          "layerNoExchange", "layerExchangeSuc", "btnExchange", "btnBack", "btnCart", "expBar", "numSprite"}},
        {"helpscene", "ZylHelpScene", [] { return ZylHelpSceneLoader::loader(); }, {}, {"versionLabel"}},
        {"statsscene",
         "ZylStatsScene",
         [] { return ZylStatsSceneLoader::loader(); },
         {},
         {"todayPlayedLabel", "todayWinLoseLabel", "todayRolayFlushLabel", "historyPlayedLabel", "historyWinLoseLabel",
          "historyRolayFlushLabel"}},
        {"highscorescene",
         "ZylHighScoreScene",
         [] { return ZylHighScoreSceneLoader::loader(); },
         {},
         {"highScoreLabel"}},
        {"settingscene",
         "ZylSettingScene",
         [] { return ZylSettingSceneLoader::loader(); },
         {"btnMenuPressed", "btnMusicPressed", "btnRateusPressed", "btnHintPressed"},
         {"btnMusic", "btnHint"}},
        {"paytablescene",
         "ZylPaytableScene",
         [] { return ZylPaytableSceneLoader::loader(); },
         {"btnClosePressed"},
         {"paytableScroll", "paytableUp", "btnClose"}},
        {"brokenscene",
         "ZylBrokeScene",
         [] { return ZylBrokeSceneLoader::loader(); },
         {"closePress", "moregamePressed", "btnBugChipsPressed", "cartPress"},
         {"bonusTimeLabel", "labelNum", "btnCart", "numSprite"}},
        {"minBetLayer", "ZylMinBetScene", [] { return ZylMinBetSceneLoader::loader(); }, {"closeBtnPressed"}, {}},
    };
    return v;
}

// Makes a near miss of a bound name: "rateusPress" becomes "RateusPress". A name that already
// began with a capital would come back unchanged and be accepted where a refusal is expected, so
// the names in the table must start in lower case. The cast is needed because std::toupper is
// undefined for negative char values.
std::string upperFirst(std::string s) {
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

class LayoutBinding : public ScreensTest {};

// Checks in two directions. Reading the file without a diagnostic shows that the layout asks for
// nothing the screen refuses; calling the resolver and the assigner directly then shows that the
// screen knows each listed name.
TEST_F(LayoutBinding, EachShippedLayoutLoadsWithEveryNameBoundAndNothingElse) {
    for (const Vocabulary& v : vocabularies()) {
        SCOPED_TRACE(v.file);
        kv::LayoutLog::clear();
        kv::NodeLoaderLibrary* library = kv::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        library->registerNodeLoader(v.className, v.loader());
        kv::LayoutReader* reader = kv::LayoutReader::create(library);
        kv::Node* screen = reader->readNodeGraphFromFile(v.file, nullptr);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getName(), v.className);
        // Each diagnostic becomes a failure of its own and the test goes on, so one run reports
        // all the names that did not bind.
        for (const std::string& line : reader->getDiagnostics()) ADD_FAILURE() << line;

        auto* resolver = dynamic_cast<kv::SelectorResolver*>(screen);
        auto* assigner = dynamic_cast<kv::MemberAssigner*>(screen);
        // The binding interfaces are reached by casting across from the node. This has to be an
        // ASSERT because the pointers are used right below; it also ends the test for the layouts
        // that follow.
        ASSERT_TRUE(resolver && assigner && dynamic_cast<kv::NodeLoaderListener*>(screen));
        for (const char* selector : v.selectors) {
            EXPECT_TRUE(resolver->onResolveMenuSelector(screen, selector)) << selector;
            // Names are compared exactly, and only for the screen itself as target.
            EXPECT_FALSE(resolver->onResolveMenuSelector(screen, upperFirst(selector).c_str())) << selector;
            // The reader serves as a foreign target: a live object paired with a name the screen
            // does know, so the target alone can cause the refusal.
            EXPECT_FALSE(resolver->onResolveMenuSelector(reader, selector)) << selector;
        }
        EXPECT_FALSE(resolver->onResolveMenuSelector(screen, "noSuchPress"));
        // The refusals are tried before the accepting calls, since those replace the fields that
        // the layout filled.
        for (const char* member : v.members) {
            EXPECT_FALSE(assigner->onAssignMember(screen, upperFirst(member).c_str(), kv::Node::create())) << member;
            EXPECT_FALSE(assigner->onAssignMember(reader, member, kv::Node::create())) << member;
        }
        EXPECT_FALSE(assigner->onAssignMember(screen, "noSuchMember", kv::Node::create()));
        // A known name is accepted even with a node of the wrong kind (the field then empties).
        for (const char* member : v.members)
            EXPECT_TRUE(assigner->onAssignMember(screen, member, kv::Node::create())) << member;
    }
}

// One layout carries both faults, a sprite where a label is expected and a button with an unknown
// selector. Neither may stop the screen from being built; they are only logged.
TEST_F(LayoutBinding, AMemberOfTheWrongKindLeavesTheFieldEmptyAndTheScreenCopes) {
    // The log is shared between tests, so an entry left by an earlier one could otherwise satisfy
    // the contains checks below.
    kv::LayoutLog::clear();
    const char* layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="1">
  <node kind="Layer" class="ZylHighScoreScene" size="480,800">
    <node kind="Sprite" member="highScoreLabel" file="bg_highscore.png" pos="240,400"/>
    <node kind="Menu" pos="0,0">
      <node kind="MenuItemImage" name="strangeButton" selector="nobodysPress" pos="240,200"
            normal="btn_cancel.png" selected="btn_cancel_on.png"/>
    </node>
  </node>
</layout>)";
    kv::NodeLoaderLibrary* library = kv::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("ZylHighScoreScene", ZylHighScoreSceneLoader::loader());
    kv::LayoutReader* reader = kv::LayoutReader::create(library);
    kv::Node* screen = reader->readNodeGraphFromString(layout, nullptr, "test");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(kv::LayoutLog::contains("\"highScoreLabel\" is not a kv::Label"));
    EXPECT_TRUE(kv::LayoutLog::contains("ZylHighScoreScene.cpp"));
    EXPECT_TRUE(kv::LayoutLog::contains("nobodysPress"));

    // Shown and tapped, the screen neither crashes nor acts on the unknown button.
    kv::Scene* scene = kv::Scene::create();
    ASSERT_NE(scene, nullptr);
    // The root of the layout is a layer, and the director takes scenes, so it needs one around it.
    scene->addChild(screen);
    director()->pushScene(scene);
    frames(2);
    const unsigned depth = sceneCount();
    // Only the press is sent. The high score screen closes when a touch lifts, so a touchUp here
    // could change the scene count for a reason that has nothing to do with the button.
    m_loop->touchDown(kv::Vec2(240, 200));
    frames(1);
    EXPECT_EQ(sceneCount(), depth);
}

}  // namespace

TEST_F(LayoutBinding, TheSettingsOverlayTakesTouchesOnTheBoxesOfItsLayoutsPictures) {
    auto* shipped = dynamic_cast<ZylSettingScene*>(ScreenLayout::read(
        "settingscene", "ZylSettingScene", ZylSettingSceneLoader::loader(), nullptr, ZylSettingScene::places()));
    // Null covers both a layout that did not open and a root of another class.
    ASSERT_NE(shipped, nullptr);
    // The options pane below the pane and the mistake log's button above it (view coordinates,
    // origin top-left).
    const kv::Rect options = shipped->optionsPane();
    EXPECT_FLOAT_EQ(options.origin.x, 20);
    EXPECT_FLOAT_EQ(options.origin.y, 595);
    EXPECT_FLOAT_EQ(options.size.width, 440);
    EXPECT_FLOAT_EQ(options.size.height, 140);
    struct Touch {
        float x, y;
        bool onPane;
    } touches[] = {{240, 130, true}, {240, 100, false}, {240, 400, true}, {30, 700, true}, {10, 700, false}};
    // The options pane spans x 20 to 460 and y 595 to 735, so (30, 700) is on it while (10, 700)
    // lies left of its edge. The pair at x 240 brackets a top edge between y 100 and 130.
    for (const Touch& t : touches) EXPECT_EQ(shipped->onPane(kv::Vec2(t.x, t.y)), t.onPane) << t.x << "," << t.y;
}

TEST_F(LayoutBinding, AScreenWhoseLayoutLacksANodeItIsPlacedByDoesNotOpen) {
    struct Screen {
        const char* file;
        const char* className;
        // Called again for each read, so no loader is carried over from one reading to the next.
        std::function<kv::NodeLoader*()> loader;
        const std::vector<std::string>& places;
    } screens[] = {
        {"settingscene", "ZylSettingScene", [] { return ZylSettingSceneLoader::loader(); }, ZylSettingScene::places()},
        {"choosescene", "ZylChooseScene", [] { return ZylChooseSceneLoader::loader(); }, ZylChooseScene::places()},
        {"helpscene", "ZylHelpScene", [] { return ZylHelpSceneLoader::loader(); }, ZylHelpScene::places()},
        {"paytablescene", "ZylPaytableScene", [] { return ZylPaytableSceneLoader::loader(); },
         ZylPaytableScene::places()},
        // files of places only: these screens build every node in code
        {"recallscene", "", []() -> kv::NodeLoader* { return nullptr; }, ZylRecallScene::places()},
        {"mistakesscene", "", []() -> kv::NodeLoader* { return nullptr; }, ZylMistakesScene::places()},
        {"strategyscene", "", []() -> kv::NodeLoader* { return nullptr; }, ZylStrategyScene::places()},
    };
    for (const Screen& screen : screens) {
        // Takes the path without its extension, a bare name for a shipped file or a full path for
        // the altered copy.
        auto read = [&](const std::string& file) {
            return ScreenLayout::read(file, screen.className, screen.loader(), nullptr, screen.places);
        };
        // The control: the shipped file opens with the same arguments, so a null further down
        // comes from the altered copy.
        ASSERT_NE(read(screen.file), nullptr) << screen.file;
        std::ifstream in(kv::FileUtils::shared().fullPathForFilename(std::string(screen.file) + ".layout"));
        std::ostringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        for (const std::string& name : screen.places) {
            SCOPED_TRACE(name);
            // A fresh copy for each name, so that the names removed before are back in place.
            std::string lacking = text;
            const size_t at = lacking.find("name=\"" + name + "\"");
            // A place that the file does not name fails here. It also guards the replace, which
            // throws when given npos as its position.
            ASSERT_NE(at, std::string::npos);
            lacking.replace(at, name.size() + 8, "name=\"elsewhere\"");
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before it is read. Each pass overwrites the file of the last one.
            std::ofstream(m_dir + "lacking.layout") << lacking;
            testing::internal::CaptureStderr();
            // Stays an EXPECT: leaving the test here would skip the call that ends the capture,
            // and a second capture cannot start while one is active.
            EXPECT_EQ(read(m_dir + "lacking"), nullptr);
            const std::string err = testing::internal::GetCapturedStderr();
            // A null result alone could have another cause, so the message must name both the file
            // and the very node that was taken away.
            EXPECT_NE(err.find("lacking.layout: no node '" + name + "'"), std::string::npos) << err;
        }
    }
}
