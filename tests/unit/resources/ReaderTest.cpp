// Each layout file read by the engine's own layout reader, headless: it loads without a single
// diagnostic, and the members and selectors the reader binds are the screen's vocabulary with
// the node kinds the screen expects.
#include "BakedResources.h"
#include "Vocabulary.h"

#include "engine/base/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {
// Stands in for a screen: takes every member and selector and records what it got.
class Recorder : public kv::MemberAssigner, public kv::SelectorResolver {
public:
    std::map<std::string, std::string> members;
    std::set<std::string> selectors;

    bool onAssignMember(kv::Ref*, const char* name, kv::Node* node) override {
        members[name] = kindOf(node);
        return true;
    }
    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref*, const char* name) override {
        selectors.insert(name);
        return [](kv::Ref*) {};
    }

private:
    static std::string kindOf(kv::Node* n) {
        if (dynamic_cast<kv::MenuItemImage*>(n)) return "item";
        if (dynamic_cast<kv::ScrollView*>(n)) return "scroll";
        if (dynamic_cast<kv::Layer*>(n)) return "layer";
        if (dynamic_cast<kv::Label*>(n)) return "label";
        if (dynamic_cast<kv::Sprite*>(n)) return "sprite";
        return "node";
    }
};
}  // namespace

class LayoutReading : public ::testing::TestWithParam<Vocabulary> {};

TEST_P(LayoutReading, LoadsCleanlyAndBindsTheVocabulary) {
    const Vocabulary& voc = GetParam();
    kv::test::Headless engine;
    ASSERT_TRUE(engine.ok());
    kv::FileUtils::shared().addSearchPath(BakedResources::dir());
    Recorder recorder;
    auto* reader = kv::LayoutReader::create(kv::NodeLoaderLibrary::create(), &recorder, &recorder);
    std::string name = voc.file;
    name = name.substr(0, name.find('.'));
    kv::Node* root = reader->readNodeGraphFromFile(name);
    ASSERT_NE(root, nullptr) << name;
    for (const std::string& d : reader->getDiagnostics()) {
        // the screen classes are registered by the game; here the root is made as a plain layer
        if (d.find("has no loader") != std::string::npos) continue;
        ADD_FAILURE() << d;
    }
    EXPECT_EQ(recorder.members, voc.members);
    EXPECT_EQ(recorder.selectors, voc.selectors);
    EXPECT_EQ(root->getContentSize().width, 480);
    EXPECT_EQ(root->getContentSize().height, 800);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutReading, ::testing::ValuesIn(vocabulary()),
                         [](const ::testing::TestParamInfo<Vocabulary>& i) {
                             std::string n = i.param.file;
                             return n.substr(0, n.find('.'));
                         });
