// The meters' digit face as baked: every digit's ink sits in the middle of its cell like the "0",
// so a "1" is spaced like any other digit ("414" never reads "4 14").
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "BakedResources.h"

TEST(DigitFont, EveryDigitStandsInTheMiddleOfItsCell) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    for (int size : {22, 40}) {
        TTF_Font* font = TTF_OpenFont((BakedResources::dir() + "/DS-DIGIT.TTF").c_str(), size);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        int minX = 0, maxX = 0, minY = 0, maxY = 0, zeroAdvance = 0;
        ASSERT_EQ(TTF_GlyphMetrics(font, '0', &minX, &maxX, &minY, &maxY, &zeroAdvance), 0);
        const float zeroCentre = (minX + maxX) / 2.0f;
        for (char digit = '1'; digit <= '9'; ++digit) {
            SCOPED_TRACE(std::string(1, digit) + " at " + std::to_string(size) + " points");
            int advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics(font, digit, &minX, &maxX, &minY, &maxY, &advance), 0);
            EXPECT_EQ(advance, zeroAdvance);
            EXPECT_NEAR((minX + maxX) / 2.0f, zeroCentre, 1.0f);
        }
        TTF_CloseFont(font);
    }
}
