// The game opens its fonts by the keys the baked resources publish them under.
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameFonts.h"
#include "Classes/app/ResourceManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextRaster.h"
#include "engine/scene/Label.h"

namespace {

TEST(GameFonts, EveryKeyOpensABakedFontThatDrawsText) {
    ASSERT_TRUE(ResourceManager::defaultResourceManager()->hasMappings()) << "the baked resources are missing";
    struct Case {
        FontKey font;
        const char* sample;
    };
    const Case cases[] = {
        {GameFonts::kDigit, "0123456789"},
        {GameFonts::kText, "Perfect holds"},
        {GameFonts::kTextBold, "STRATEGY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.key());
        const std::string file = c.font.file();
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(kv::TextRaster::hasFont(file, 14)) << file;
        // Where a file name is wanted the key stands in for it.
        kv::Label* label = kv::Label::create(c.sample, c.font, 14);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontFile(), file);
        EXPECT_GT(label->getContentSize().width, 0);
    }
    // The three faces are three files, not one face under three names.
    EXPECT_NE(GameFonts::kText.file(), GameFonts::kTextBold.file());
    EXPECT_NE(GameFonts::kText.file(), GameFonts::kDigit.file());
    kv::AutoreleasePool::shared().drain();
}

TEST(GameFonts, AKeyTheResourcesLackGivesNoFile) { EXPECT_EQ(FontKey("font_never_baked").file(), ""); }

}  // namespace
