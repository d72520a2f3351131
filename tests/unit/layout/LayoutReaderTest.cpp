/*
 * Builds node trees from layout XML and checks the nodes, the bindings and the diagnostics that
 * come out. A suite-wide step writes a small sprite sheet and a layout file into a folder and puts
 * it on the search path, so the frames resolve for layouts read from a file and from a string.
 * Before each test the fixture clears the shared LayoutLog and registers TestScreenLoader in a new
 * library. Reading a layout then makes a TestScreen, whose hooks fill its fields and record the
 * calls for the test to compare.
 */
#include <SDL.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LayoutLog.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"

using namespace kv;

namespace {

// A screen the way the game writes them: bound through the helper macros.
class TestScreen : public Layer, public SelectorResolver, public MemberAssigner, public NodeLoaderListener {
public:
    // Supplies the static create() that TestScreenLoader::createNode calls.
    KV_CREATE_FUNC(TestScreen)
    ~TestScreen() override {
        // A bound field owns a reference of its own, so the destructor gives all five back. Some
        // tests leave light1 or layerExchange unbound, so a field can still be null here.
        KV_SAFE_RELEASE_NULL(playItem);
        KV_SAFE_RELEASE_NULL(light1);
        KV_SAFE_RELEASE_NULL(labelLevel);
        KV_SAFE_RELEASE_NULL(layerExchange);
        KV_SAFE_RELEASE_NULL(paytableScroll);
    }
    std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const char* name) override {
        // On a match the macro itself returns the bound handler. Falling through to nullptr means
        // the name is unknown; the item then has no action and the reader notes that the selector
        // was not resolved.
        KV_LAYOUT_SELECTOR(target, name, "playgamePress", playgamePress);
        return nullptr;
    }
    bool onAssignMember(Ref* target, const char* name, Node* node) override {
        // Each macro returns as soon as its name matches, so the final false is reached only for a
        // name this class doesn't know. The comparison is case-sensitive. A node of the wrong kind
        // leaves the field null and logs an assertion failure.
        KV_LAYOUT_MEMBER(target, name, node, "playItem", MenuItemImage, playItem);
        KV_LAYOUT_MEMBER(target, name, node, "light1", Sprite, light1);
        KV_LAYOUT_MEMBER(target, name, node, "labelLevel", Label, labelLevel);
        // The kind check accepts derived classes: the layout supplies a LayerColor for this Layer
        // field.
        KV_LAYOUT_MEMBER(target, name, node, "layerExchange", Layer, layerExchange);
        KV_LAYOUT_MEMBER(target, name, node, "paytableScroll", ScrollView, paytableScroll);
        return false;
    }
    void onNodeLoaded(Node* node, NodeLoader* loader) override {
        ++loadedCalls;
        // Taken at the moment of the call, because looking at the fields after the read could not
        // tell whether they were bound before or after this hook.
        loadedWithMembers = playItem && light1 && labelLevel;
        // These pointers are kept for comparison only and are not retained, so they don't keep the
        // node or the loader alive.
        loadedNode = node;
        loadedLoader = loader;
    }
    void playgamePress(Ref* sender) {
        ++presses;
        lastSender = sender;
    }

    MenuItemImage* playItem = nullptr;
    Sprite* light1 = nullptr;
    Label* labelLevel = nullptr;
    Layer* layerExchange = nullptr;
    ScrollView* paytableScroll = nullptr;
    int loadedCalls = 0, presses = 0;
    bool loadedWithMembers = false;
    Node* loadedNode = nullptr;
    NodeLoader* loadedLoader = nullptr;
    Ref* lastSender = nullptr;
};

// Changes only which class is created; the handling of a Layer's attributes is inherited. SetUp
// registers it under the name that the class attribute in kHome asks for.
class TestScreenLoader : public LayerLoader {
public:
    static TestScreenLoader* loader() {
        auto* l = new TestScreenLoader();
        // The pool owns the new loader, so whoever needs it past the next drain must retain it.
        l->autorelease();
        return l;
    }
    Node* createNode(Node*, LayoutReader*) override { return TestScreen::create(); }
};

// The valid layout that other tests alter through replaced(), which looks for exact text;
// respelling or reordering an attribute here can break them. It has ten nodes, five of them with a
// member attribute and one with a selector, and ExtraBindersAreAskedToo depends on the count of
// members.
const char* kHome = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="1">
  <sheet plist="kvtest_sheet.plist"/>
  <node kind="Layer" class="TestScreen" size="480,800">
    <node kind="Sprite" name="bg" frame="kv_bg.png" pos="240,400"/>
    <node kind="Sprite" member="light1" frame="kv_light.png" pos="60,700" anchor="0.5,1" rotation="-16" z="3"/>
    <node kind="Label" member="labelLevel" text="7" font="kv-no-such-font.ttf" fontSize="24"
          color="229,246,118" pos="100,100" anchor="0,0.5" dimensions="120,30" fitWidth="90" halign="left" valign="center"/>
    <node kind="Menu" name="menu" pos="0,0">
      <node kind="MenuItemImage" member="playItem" selector="playgamePress" name="play"
            normal="kv_bg.png" selected="kv_light.png" pos="240,300" tag="12"/>
    </node>
    <node kind="LayerColor" member="layerExchange" color="0,0,0" opacity="160" size="480,800" visible="false"/>
    <node kind="ScrollView" member="paytableScroll" pos="20,100" viewSize="440,560" containerSize="440,1200"
          direction="vertical" bounce="false">
      <node kind="Sprite" name="inside" frame="kv_bg.png" pos="0,0" anchor="0,0"/>
    </node>
    <node kind="Node" name="plain" pos="5,6" scale="2" opacity="100"/>
  </node>
</layout>
)";

class LayoutReaderTest : public ::testing::Test {
protected:
    // One folder per process: the test runner starts several of them at once.
    static std::string dir() { return ::testing::TempDir() + "kvlayout-" + std::to_string(getpid()) + "/"; }

    // Runs once before the first test of the suite. The tests only read these files, so they can
    // share them.
    static void SetUpTestSuite() {
        FileUtils::createDirectories(dir());
        // A tiny sheet: a 40x20 picture with two frames.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        // A null rectangle fills the whole surface.
        SDL_FillRect(s, nullptr, 0xFF8040C0);
        SDL_SaveBMP(s, (dir() + "kvtest_sheet.bmp").c_str());
        SDL_FreeSurface(s);
        // The two frames split the picture's width without overlap: kv_bg.png takes x 0 to 29 and
        // kv_light.png x 30 to 39. The 10x20 size of the second is what light1 must end up with.
        write("kvtest_sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>kvtest_sheet.bmp</string>
  <key>frames</key><dict>
    <key>kv_bg.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>30</integer><key>h</key><integer>20</integer></dict>
    <key>kv_light.png</key><dict><key>x</key><integer>30</integer><key>y</key><integer>0</integer><key>w</key><integer>10</integer><key>h</key><integer>20</integer></dict>
  </dict>
</dict></plist>)");
        write("kvhome.layout", kHome);
        // The sheet and the layout are asked for by bare name, so the folder must be searched. At
        // the front it is looked in before the other search paths.
        FileUtils::shared().addSearchPathFront(dir());
    }
    static void TearDownTestSuite() {
        // rmdir removes only an empty folder, so a file added in SetUpTestSuite has to be added to
        // this list too.
        for (const char* f : {"kvtest_sheet.bmp", "kvtest_sheet.plist", "kvhome.layout"})
            std::remove((dir() + f).c_str());
        rmdir(dir().c_str());
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    static void write(const std::string& name, const std::string& text) { std::ofstream(dir() + name) << text; }

    NodeLoaderLibrary* library = nullptr;

    void SetUp() override {
        // The log is shared by all tests in the process; a line left by an earlier one could
        // satisfy a later search.
        LayoutLog::clear();
        // A library for each test, so that one which unregisters TestScreen doesn't affect the
        // next.
        library = NodeLoaderLibrary::create();
        library->registerNodeLoader("TestScreen", TestScreenLoader::loader());
    }
    // Lets go of the autoreleased objects the test made, so they don't pile up across tests.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // Reads with a new reader each time, so the diagnostics copied out belong to this text alone.
    // The node is not retained for the caller: it must be used before the next drain or retained
    // first. The name test.layout has no file behind it and only labels the diagnostics.
    Node* read(const std::string& xml, std::vector<std::string>* diagnostics = nullptr) {
        LayoutReader* reader = LayoutReader::create(library);
        Node* n = reader->readNodeGraphFromString(xml, nullptr, "test.layout");
        if (diagnostics) *diagnostics = reader->getDiagnostics();
        return n;
    }
};

// Changes the first occurrence only, and fails the test if there is none, so a case can't silently
// run on the unaltered layout. The closing quote in a pattern matters: version="1" skips the XML
// declaration, which has version="1.0", and hits the layout element.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(LayoutReaderTest, BuildsAndBindsTheTree) {
    LayoutReader* reader = LayoutReader::create(library);
    Layer* owner = Layer::create();
    // The name has no extension; the reader adds .layout and finds the file through the search
    // path.
    Node* root = reader->readNodeGraphFromFile("kvhome", owner);
    ASSERT_NE(root, nullptr);
    auto* screen = dynamic_cast<TestScreen*>(root);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(reader->getOwner(), owner);

    // Members of the right kinds, bound before the loaded hook, which ran once.
    ASSERT_NE(screen->playItem, nullptr);
    ASSERT_NE(screen->light1, nullptr);
    ASSERT_NE(screen->labelLevel, nullptr);
    ASSERT_NE(screen->layerExchange, nullptr);
    ASSERT_NE(screen->paytableScroll, nullptr);
    EXPECT_EQ(screen->loadedCalls, 1);
    EXPECT_TRUE(screen->loadedWithMembers);
    EXPECT_EQ(screen->loadedNode, root);
    // The hook gets the registered loader object itself, not a copy.
    EXPECT_EQ(screen->loadedLoader, library->getNodeLoader("TestScreen"));
    // The root is held only by the pool at this point, so without this retain the drain would
    // destroy it and screen would dangle. The release at the end of the test pairs with it.
    root->retain();
    // Drained before counting, because references still waiting in the pool would raise the
    // number.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(screen->playItem->getReferenceCount(), 2u);  // its parent and the field

    // The selector is the screen's handler.
    screen->playItem->activate();
    EXPECT_EQ(screen->presses, 1);
    // The handler receives the item that was activated, not the screen.
    EXPECT_EQ(screen->lastSender, screen->playItem);

    // Attributes and defaults.
    EXPECT_EQ(screen->getContentSize(), Size(480, 800));
    Sprite* light = screen->light1;
    EXPECT_EQ(light->getPosition(), Vec2(60, 700));
    EXPECT_EQ(light->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(light->getRotation(), -16);
    EXPECT_EQ(light->getLocalZOrder(), 3);
    EXPECT_EQ(light->getContentSize(), Size(10, 20));  // frame from the sheet
    // The layout gives bg no anchor, so this is the sprite's default, the centre. The plain node
    // below has none either and keeps (0, 0).
    EXPECT_EQ(screen->getChildByName("bg")->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(screen->labelLevel->getString(), "7");
    EXPECT_EQ(screen->labelLevel->getColor(), Color3B(229, 246, 118));
    EXPECT_EQ(screen->labelLevel->getDimensions(), Size(120, 30));
    EXPECT_EQ(screen->labelLevel->getFitWidth(), 90);
    EXPECT_EQ(screen->labelLevel->getVerticalAlignment(), TextVAlignment::CENTER);
    EXPECT_EQ(screen->playItem->getTag(), 12);
    EXPECT_EQ(screen->playItem->getName(), "play");
    // The item hangs directly under the menu, with no node put in between.
    EXPECT_NE(dynamic_cast<Menu*>(screen->playItem->getParent()), nullptr);
    EXPECT_FALSE(screen->layerExchange->isVisible());
    EXPECT_EQ(screen->layerExchange->getOpacity(), 160);
    EXPECT_NE(dynamic_cast<LayerColor*>(screen->layerExchange), nullptr);
    Node* plain = screen->getChildByName("plain");
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0, 0));
    // A single scale value applies to both axes, so the vertical one is checked as well.
    EXPECT_FLOAT_EQ(plain->getScaleY(), 2);
    EXPECT_EQ(plain->getOpacity(), 100);

    // The scroll view's children are in its container, which starts at the top.
    ScrollView* scroll = screen->paytableScroll;
    EXPECT_EQ(scroll->getViewSize(), Size(440, 560));
    EXPECT_EQ(scroll->getContainerSize(), Size(440, 1200));
    EXPECT_FALSE(scroll->isBounceable());
    EXPECT_NE(scroll->getContainer()->getChildByName("inside"), nullptr);
    // The offset is the view's height less the container's, 560 - 1200 = -640, which lines up the
    // two top edges. An offset of 0 would show the bottom of the container instead.
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -640));
    root->release();
}

TEST_F(LayoutReaderTest, UnknownSelectorsAndMembersStayUnbound) {
    // Three independent slips in one layout: an unknown selector, a member in the wrong case and
    // an unknown attribute. None of them stops the tree from being built, unlike a malformed value
    // of a known attribute.
    std::string xml = replaced(kHome, "selector=\"playgamePress\"", "selector=\"noSuchPress\"");
    xml = replaced(xml, "member=\"layerExchange\"", "member=\"layerexchange\"");  // names are case-sensitive
    xml = replaced(xml, "name=\"plain\"", "name=\"plain\" wobble=\"3\"");
    std::vector<std::string> diagnostics;
    auto* screen = dynamic_cast<TestScreen*>(read(xml, &diagnostics));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->playItem, nullptr);
    screen->playItem->activate();  // no action, no crash
    EXPECT_EQ(screen->presses, 0);
    EXPECT_EQ(screen->layerExchange, nullptr);
    EXPECT_EQ(screen->loadedCalls, 1);
    // Looks for a fragment in any line, so the checks don't depend on the order of the diagnostics
    // or on the rest of their wording.
    auto mentions = [&](const std::string& text) {
        for (const auto& d : diagnostics)
            if (d.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("selector \"noSuchPress\" not resolved"));
    EXPECT_TRUE(mentions("member \"layerexchange\" not bound"));
    EXPECT_TRUE(mentions("unknown attribute wobble"));
    // The name given to the reader stands in the diagnostics, so a message can be traced to its
    // layout.
    EXPECT_TRUE(mentions("test.layout:"));
    // The same messages reach the shared log, not just the reader's own list.
    EXPECT_TRUE(LayoutLog::contains("noSuchPress"));
}

TEST_F(LayoutReaderTest, AMemberOfTheWrongKindLeavesTheFieldEmpty) {
    // light1 must be a sprite; here it is a label.
    std::string xml = replaced(kHome, R"(<node kind="Sprite" member="light1" frame="kv_light.png")",
                               R"(<node kind="Label" member="light1" text="x")");
    auto* screen = dynamic_cast<TestScreen*>(read(xml));
    ASSERT_NE(screen, nullptr);
    // The label must not be stored through a Sprite pointer; the field keeps its initial null.
    EXPECT_EQ(screen->light1, nullptr);
    EXPECT_NE(screen->playItem, nullptr);  // the others are bound
    std::vector<std::string> lines = LayoutLog::lines();
    bool found = false;
    for (const auto& l : lines) {
        if (l.find("assertion failed: member \"light1\" is not a Sprite") != std::string::npos) {
            found = true;
            // The message has to point at the class that used the macro, so file, function and
            // line must come from the place where it expands.
            EXPECT_NE(l.find("LayoutReaderTest.cpp"), std::string::npos) << l;
            EXPECT_NE(l.find("onAssignMember"), std::string::npos) << l;
            EXPECT_NE(l.find("line "), std::string::npos) << l;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(LayoutReaderTest, MalformedFilesGiveNoNode) {
    // Each case carries one fault, and says is a fragment that at least one diagnostic must
    // contain.
    struct Case {
        const char* name;
        std::string xml;
        const char* says;
    };
    const std::string good = kHome;
    // Some faults sit deep in the tree, such as the bad pos on the last child. The result is still
    // null for the whole layout: a partly built tree is never handed back in these cases.
    const Case cases[] = {
        {"not xml", "<layout version=\"1\"><node kind=\"Layer\">", "not a layout file"},
        {"wrong root", "<scene><node kind=\"Layer\"/></scene>", "must be <layout>"},
        {"version", replaced(good, "version=\"1\"", "version=\"2\""), "unsupported layout version 2"},
        {"no node", "<layout version=\"1\"><sheet plist=\"kvtest_sheet.plist\"/></layout>", "no root <node>"},
        {"two roots", "<layout><node kind=\"Node\"/><node kind=\"Node\"/></layout>", "exactly one root"},
        {"unknown kind", replaced(good, "kind=\"Node\"", "kind=\"Widget\""), "unknown kind \"Widget\""},
        {"no kind", "<layout><node name=\"x\"/></layout>", "node without kind"},
        {"bad pos", replaced(good, "pos=\"5,6\"", "pos=\"5;6\""), "malformed value pos=\"5;6\""},
        {"bad colour", replaced(good, "color=\"0,0,0\"", "color=\"0,0,300\""), "0-255"},
        {"bad opacity", replaced(good, "opacity=\"100\"", "opacity=\"-1\""), "out of range"},
        {"bad bool", replaced(good, "bounce=\"false\"", "bounce=\"maybe\""), "bounce=\"maybe\""},
        {"bad halign", replaced(good, "halign=\"left\"", "halign=\"middle\""), "bad halign"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> diagnostics;
        EXPECT_EQ(read(c.xml, &diagnostics), nullptr) << c.name;
        bool says = false;
        // Keeps an earlier hit, so the fragment may stand in any of the lines.
        for (const auto& d : diagnostics) says = says || d.find(c.says) != std::string::npos;
        EXPECT_TRUE(says) << c.name << ": expected \"" << c.says << "\"";
    }

    LayoutReader* reader = LayoutReader::create(library);
    EXPECT_EQ(reader->readNodeGraphFromFile("kv-no-such-screen"), nullptr);
    // Stops here if the list is empty, because the next line reads its first entry.
    ASSERT_FALSE(reader->getDiagnostics().empty());
    // The message names the file with the extension added, not the bare name that was passed.
    EXPECT_NE(reader->getDiagnostics()[0].find("kv-no-such-screen.layout"), std::string::npos);
}

TEST_F(LayoutReaderTest, UnregisteredClassIsMadeAsItsKind) {
    // The layout still asks for the class TestScreen, but now no loader answers to that name.
    library->unregisterNodeLoader("TestScreen");
    std::vector<std::string> diagnostics;
    Node* root = read(kHome, &diagnostics);
    ASSERT_NE(root, nullptr);
    // The reader falls back on the loader for kind="Layer": the screen loses its own class but is
    // still built, and a diagnostic tells of it.
    EXPECT_EQ(dynamic_cast<TestScreen*>(root), nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    bool said = false;
    for (const auto& d : diagnostics) said = said || d.find("class \"TestScreen\" has no loader") != std::string::npos;
    EXPECT_TRUE(said);
}

// An extra assigner, resolver and listener given to the reader are asked after the root.
TEST_F(LayoutReaderTest, ExtraBindersAreAskedToo) {
    // Plays all three parts in one object on the stack, so it has to outlive the read that calls
    // it.
    struct Extra : SelectorResolver, MemberAssigner, NodeLoaderListener {
        int members = 0, loaded = 0;
        Ref* seenTarget = nullptr;
        std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const char*) override {
            seenTarget = target;
            // An empty action is enough, since any non-null function counts as an answer.
            return [](Ref*) {};
        }
        // The comma expression counts the call and then returns true, which claims the member.
        bool onAssignMember(Ref*, const char*, Node*) override { return ++members, true; }
        void onNodeLoaded(Node*, NodeLoader*) override { ++loaded; }
    } extra;
    library->unregisterNodeLoader("TestScreen");
    LayoutReader* reader = LayoutReader::create(library, &extra, &extra, &extra);
    Node* root = reader->readNodeGraphFromString(kHome, nullptr, "x.layout");
    ASSERT_NE(root, nullptr);
    // One call for each member in kHome: light1, labelLevel, playItem, layerExchange and
    // paytableScroll. The root is a plain Layer here, so it takes none of them first.
    EXPECT_EQ(extra.members, 5);
    // The target is the root of the layout, not the menu item that carries the selector.
    EXPECT_EQ(extra.seenTarget, root);
    // Once for the whole tree of ten nodes, not once for each node.
    EXPECT_EQ(extra.loaded, 1);
}
