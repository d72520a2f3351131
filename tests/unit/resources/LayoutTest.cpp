// The nine layout files: well formed, rooted in their screen's class, binding exactly that
// screen's members (with the right kinds) and selectors, and naming only frames and files that
// the baked folder holds in the sheets the layout loads.
#include "BakedResources.h"
#include "Vocabulary.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>

namespace {
// Translates a layout's node kind into the kind word the vocabulary uses, so "Layer" and
// "LayerColor" both count as "layer". A kind with no case comes back unchanged: a member bound on
// a "Menu" would be recorded as "Menu" and fail the comparison with the vocabulary.
std::string kindGroup(const std::string& kind) {
    if (kind == "MenuItemImage") return "item";
    if (kind == "Sprite") return "sprite";
    if (kind == "Label") return "label";
    if (kind == "Layer" || kind == "LayerColor") return "layer";
    if (kind == "ScrollView") return "scroll";
    return kind;
}

// Turns a missing attribute into "", so the result can go straight into a string or a comparison.
// The test *attr(e, "member") is therefore false for an absent attribute and for an empty one
// alike. The text belongs to the document and must not outlive it.
const char* attr(const tinyxml2::XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

// Visits a node before its children and hands f the parent too, which is null for the node the
// walk starts from. It descends through direct children named "node", so anything nested under
// another element is not visited.
void walk(const tinyxml2::XMLElement* e,
          const std::function<void(const tinyxml2::XMLElement*, const tinyxml2::XMLElement*)>& f,
          const tinyxml2::XMLElement* parent = nullptr) {
    f(e, parent);
    for (auto* c = e->FirstChildElement("node"); c; c = c->NextSiblingElement("node")) walk(c, f, e);
}
}  // namespace

class LayoutFile : public ::testing::TestWithParam<Vocabulary> {};

TEST_P(LayoutFile, BindsItsScreensVocabularyAndNamesOnlyBakedPictures) {
    const Vocabulary& voc = GetParam();
    const BakedResources& r = BakedResources::get();
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((BakedResources::dir() + "/" + voc.file).c_str()), tinyxml2::XML_SUCCESS) << voc.file;
    auto* layout = doc.FirstChildElement("layout");
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(attr(layout, "version"), "1");
    auto* root = layout->FirstChildElement("node");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->NextSiblingElement("node"), nullptr) << "one root node";
    EXPECT_STREQ(attr(root, "kind"), "Layer");
    EXPECT_STREQ(attr(root, "class"), voc.cls);

    std::vector<const Sheet*> sheets;
    for (auto* s = layout->FirstChildElement("sheet"); s; s = s->NextSiblingElement("sheet")) {
        auto it = r.sheets.find(attr(s, "plist"));
        // Stops the test on an unknown plist, because the next line dereferences the iterator.
        ASSERT_NE(it, r.sheets.end()) << attr(s, "plist");
        sheets.push_back(&it->second);
    }
    // Searches just the sheets this layout lists; a frame baked into some other sheet still counts
    // as missing.
    auto hasFrame = [&](const std::string& f) {
        for (const Sheet* s : sheets)
            if (s->frames.count(f)) return true;
        return false;
    };

    std::map<std::string, std::string> members;
    std::set<std::string> selectors;
    walk(root, [&](const tinyxml2::XMLElement* e, const tinyxml2::XMLElement* parent) {
        std::string kind = attr(e, "kind");
        if (*attr(e, "member")) {
            // Has to run before the assignment below, which would silently overwrite the first
            // binding and hide the duplicate.
            EXPECT_FALSE(members.count(attr(e, "member"))) << "member bound twice: " << attr(e, "member");
            members[attr(e, "member")] = kindGroup(kind);
        }
        if (*attr(e, "selector")) {
            EXPECT_EQ(kind, "MenuItemImage") << attr(e, "selector");
            selectors.insert(attr(e, "selector"));
        }
        if (kind == "MenuItemImage") {
            // A fatal assertion in the lambda leaves this one call, and the walk goes on to the
            // next node. It guards the read of parent below, which is null when the root itself is
            // a menu item.
            ASSERT_NE(parent, nullptr);
            EXPECT_STREQ(attr(parent, "kind"), "Menu") << "menu item outside a menu";
            EXPECT_TRUE(*attr(e, "normal")) << "menu item without a normal picture";
        }
        for (const char* a : {"frame", "normal", "selected", "disabled"}) {
            if (*attr(e, a)) {
                EXPECT_TRUE(hasFrame(attr(e, a))) << voc.file << ": " << a << "=" << attr(e, a);
            }
        }
        for (const char* a : {"file", "font"}) {
            if (*attr(e, a)) {
                EXPECT_TRUE(BakedResources::exists(attr(e, a))) << voc.file << ": " << a << "=" << attr(e, a);
            }
        }
    });
    // Comparing whole maps catches a missing member, an extra one and a wrong kind in one step.
    EXPECT_EQ(members, voc.members) << voc.file;
    EXPECT_EQ(selectors, voc.selectors) << voc.file;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutFile, ::testing::ValuesIn(vocabulary()),
                         [](const ::testing::TestParamInfo<Vocabulary>& i) {
                             std::string n = i.param.file;
                             // Cuts "homescene.layout" to "homescene", since GoogleTest accepts no
                             // dot in a parameter name.
                             return n.substr(0, n.find('.'));
                         });

TEST(LayoutFiles, ExchangeDialogsStartHidden) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((BakedResources::dir() + "/choosescene.layout").c_str()), tinyxml2::XML_SUCCESS);
    std::set<std::string> hidden;
    walk(doc.FirstChildElement("layout")->FirstChildElement("node"),
         [&](const tinyxml2::XMLElement* e, const tinyxml2::XMLElement*) {
             // A node without a "visible" attribute reads as "" and is not counted as hidden.
             if (std::string(attr(e, "visible")) == "false" && *attr(e, "member")) hidden.insert(attr(e, "member"));
         });
    for (const char* m : {"layerExchange", "layerNoExchange", "layerExchangeSuc"}) EXPECT_TRUE(hidden.count(m)) << m;
}
