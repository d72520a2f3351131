// Headless drawing: colours, sprites from textures and atlases, labels, missing resources.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/Headless.h"
#include "tests/support/TempDir.h"

namespace {

// Draws small scenes without a window and compares pixels, sizes and render counts with values
// worked out by hand. Coordinates are design units on a 480x800 picture with the origin at the
// bottom left, while captured surfaces count rows from the top. Each test sets up a Headless
// engine before it builds its scene, hands the scene to run(), and then reads results or steps
// frames. Two-coloured pictures make a wrong turn, flip or atlas frame visible. The label tests
// load the font at this path, so it must be installed.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A w x h picture: left half `left`, right half `right`.
SDL_Surface* twoTone(int w, int h, kv::Color4B left, kv::Color4B right) {
    // RGBA32 means the bytes lie in memory as r, g, b, a on either byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The right half takes what the left leaves, so an odd width is still fully covered: w = 5
    // gives 2 and 3 columns.
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    // The surface passes to the caller; the tests that only save it as a PNG free it themselves.
    return s;
}

const kv::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 128, 0, 255);

TEST(Render, KnownSceneShowsItsColoursAtTheRightPixels) {
    kv::test::Headless engine;
    ASSERT_TRUE(engine.ok());
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(kv::LayerColor::create(kGreen));
    kv::Texture2D* tex = kv::Texture2D::createWithSurface(twoTone(100, 50, kRed, kBlue));
    kv::Sprite* plain = kv::Sprite::createWithTexture(tex);
    plain->setPosition(100, 700);  // x 50..150, y 675..725: red left, blue right
    scene->addChild(plain);
    // The 100x50 picture doubled is 200x100, and a quarter turn makes it 100 wide and 200 high.
    // Around (300, 300) it covers x 250..350 and y 200..400, with red above y 300 and blue below.
    kv::Sprite* turned = kv::Sprite::createWithTexture(tex);
    turned->setPosition(300, 300);
    turned->setRotation(90);  // clockwise: the red half ends up on top
    turned->setScale(2);      // 100 high x 200 wide picture -> 100 wide x 200 high
    scene->addChild(turned);
    // Mirrored about its own centre it still covers x 50..150, now with blue on the left: the
    // probe at x 60 expects blue and the one at x 140 red.
    kv::Sprite* flipped = kv::Sprite::createWithTexture(tex);
    flipped->setPosition(100, 100);
    flipped->setFlippedX(true);
    scene->addChild(flipped);
    // The colour itself is opaque black, so if the zero opacity were ignored, the probe at (410,
    // 10) would find black instead of the green behind it.
    kv::LayerColor* veil = kv::LayerColor::create(kv::Color4B(0, 0, 0, 255), 40, 40);
    veil->setPosition(400, 0);
    veil->setOpacity(0);  // transparent: nothing drawn
    scene->addChild(veil, 5);
    engine.run(scene);

    struct Probe {
        float x, y;
        kv::Color4B expected;
    };
    // Some probes sit just outside an edge to catch wrong sizes: (160, 700) is 10 right of the
    // plain sprite, and (300, 405) is 5 above the turned one. Both must show the green background.
    const Probe probes[] = {
        {10, 10, kGreen},  {60, 700, kRed},    {140, 700, kBlue}, {160, 700, kGreen}, {300, 350, kRed},
        {300, 250, kBlue}, {300, 405, kGreen}, {60, 100, kBlue},  {140, 100, kRed},   {410, 10, kGreen},
    };
    for (const Probe& p : probes) {
        kv::Color4B got = engine.pixel(p.x, p.y);
        EXPECT_EQ(got, p.expected) << "at " << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g) << ","
                                   << int(got.b);
    }
    kv::test::TempDir dir;
    ASSERT_TRUE(engine.screenshot(dir.file("shot.png")));
    SDL_Surface* png = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(png, nullptr);
    // The saved picture has the full design size, one pixel per design unit.
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);
    SDL_FreeSurface(png);
}

TEST(Render, OpacityAndColourTintTheSprite) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    // On black, a faded white sprite leaves just its own share of light, so the pixel value can be
    // read as the opacity.
    scene->addChild(kv::LayerColor::create(kv::Color4B(0, 0, 0, 255)));
    kv::Texture2D* white = kv::Texture2D::createWithSurface(twoTone(20, 20, kv::Color4B::WHITE, kv::Color4B::WHITE));
    kv::Sprite* tinted = kv::Sprite::createWithTexture(white);
    tinted->setPosition(50, 50);
    tinted->setColor(kv::Color3B(255, 0, 0));
    scene->addChild(tinted);
    kv::Sprite* faded = kv::Sprite::createWithTexture(white);
    faded->setPosition(150, 50);
    faded->setOpacity(128);
    scene->addChild(faded);
    engine.run(scene);
    // The tint multiplies channel by channel: white times (255, 0, 0) keeps red at 255 and takes
    // green and blue to 0.
    EXPECT_EQ(engine.pixel(50, 50), kv::Color4B(255, 0, 0, 255));
    kv::Color4B half = engine.pixel(150, 50);
    // 255 * 128 / 255 + 0 from the black behind gives 128; the margin of 2 covers rounding in the
    // blend.
    EXPECT_NEAR(half.r, 128, 2);
}

TEST(Render, AtlasFramesAndMissingResourcesLeaveEmptySprites) {
    kv::test::TempDir dir;
    // The sheet is 40 wide, so the colours meet at x = 20, exactly where the plist below separates
    // its frames: left.png is all red and right.png all blue.
    SDL_Surface* sheet = twoTone(40, 20, kRed, kBlue);
    ASSERT_EQ(IMG_SavePNG(sheet, dir.file("sheet.png").c_str()), 0);
    SDL_FreeSurface(sheet);
    dir.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>sheet.png</string>
  <key>frames</key><dict>
    <key>left.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>20</integer><key>h</key><integer>20</integer></dict>
    <key>right.png</key><dict><key>x</key><integer>20</integer><key>y</key><integer>0</integer><key>w</key><integer>20</integer><key>h</key><integer>20</integer></dict>
  </dict>
</dict></plist>)");
    dir.write("broken.plist", "<plist><dict><key>frames</key>");

    kv::test::Headless engine;
    kv::SpriteFrameCache& frames = kv::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile(dir.file("sheet.plist"));
    // The broken and the absent atlas come after the good one on purpose: loading them must
    // neither fail nor disturb the frames already there.
    frames.addSpriteFramesWithFile(dir.file("broken.plist"));
    frames.addSpriteFramesWithFile("no-such-atlas.plist");
    ASSERT_TRUE(frames.hasSpriteFrame("left.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("nope.png"), nullptr);

    kv::Scene* scene = kv::Scene::create();
    kv::Sprite* card = kv::Sprite::createWithSpriteFrameName("left.png");
    card->setPosition(100, 100);
    scene->addChild(card);
    kv::Sprite* missing = kv::Sprite::create("no-such-picture.png");
    kv::Sprite* missingFrame = kv::Sprite::createWithSpriteFrameName("nope.png");
    // A missing picture or frame still gives a sprite, just one without texture and size, so game
    // code can place it and add it to a scene without checking for null.
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missingFrame, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), kv::Size());
    scene->addChild(missing);
    scene->addChild(missingFrame);
    // The # makes the name an atlas frame, which is where the 20x20 size comes from. The second
    // picture does not exist, and the item must be created all the same.
    kv::MenuItemImage* item = kv::MenuItemImage::create("#right.png", "no-such.png", "left.png");
    EXPECT_EQ(item->getContentSize(), kv::Size(20, 20));
    engine.run(scene);
    EXPECT_EQ(engine.pixel(100, 100), kRed);
    card->setSpriteFrame("right.png");
    EXPECT_TRUE(card->isFrameDisplayed(frames.getSpriteFrameByName("right.png")));
    // No frame is stepped after setSpriteFrame(), so pixel() has to show the scene as it stands
    // now, not the last picture drawn.
    EXPECT_EQ(engine.pixel(100, 100), kBlue);
    EXPECT_NE(engine.dumpScene().find("frame=right.png"), std::string::npos);
    // Frames are removed by the same plist path they were added with.
    frames.removeSpriteFramesFromFile(dir.file("sheet.plist"));
    EXPECT_FALSE(frames.hasSpriteFrame("left.png"));
    // The texture cache is shared by the process; emptying it keeps textures of this directory's
    // files from reaching later tests.
    kv::TextureCache::shared().removeAllTextures();
}

TEST(Render, AsyncTextureLoadCallsBackOnTheMainThreadDuringAFrame) {
    kv::test::TempDir dir;
    SDL_Surface* pic = twoTone(8, 8, kRed, kRed);
    ASSERT_EQ(IMG_SavePNG(pic, dir.file("banner.png").c_str()), 0);
    SDL_FreeSurface(pic);
    kv::test::Headless engine;
    // A scene has to be running, as the loop below steps frames to let the callbacks arrive.
    engine.run(kv::Scene::create());
    kv::Texture2D* loaded = nullptr;
    int calls = 0, missingCalls = 0;
    // The callbacks write to this test's locals by reference, so both have to arrive before the
    // test returns.
    kv::TextureCache::shared().addImageAsync(dir.file("banner.png"), [&](kv::Texture2D* t) {
        loaded = t;
        ++calls;
    });
    // A file that cannot be loaded also gets its callback, with null, so a caller waiting for the
    // answer is not left hanging.
    kv::TextureCache::shared().addImageAsync(dir.file("absent.png"), [&](kv::Texture2D* t) {
        EXPECT_EQ(t, nullptr);
        ++missingCalls;
    });
    // Waits for both answers but not forever: at most 200 rounds with a 5 ms pause each, about a
    // second plus the frames themselves.
    for (int i = 0; i < 200 && (calls == 0 || missingCalls == 0); ++i) {
        engine.frames(1);
        if (calls == 0 || missingCalls == 0) SDL_Delay(5);
    }
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(missingCalls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 8);
    // The finished texture is cached under the path it was asked for, and it is the same object
    // the callback got.
    EXPECT_EQ(kv::TextureCache::shared().getTextureForKey(dir.file("banner.png")), loaded);
    kv::TextureCache::shared().removeAllTextures();
}

TEST(Label, RendersOnlyWhenTextOrStyleChanges) {
    kv::test::Headless engine;
    // With lazy drawing, unchanged frames could be skipped, and a render count that stays put
    // would prove little.
    engine.loop().setLazyDrawing(false);  // every frame draws
    kv::Scene* scene = kv::Scene::create();
    kv::Label* label = kv::Label::create("100", kFont, 24);
    scene->addChild(label);
    engine.run(scene);
    ASSERT_EQ(label->getRenderCount(), 1u);
    kv::Size first = label->getContentSize();
    EXPECT_GT(first.width, 0);

    label->setString("100");                      // same text
    label->setColor(kv::Color3B(229, 246, 118));  // colour is a tint, not a re-render
    label->setOpacity(100);
    engine.frames(5);
    EXPECT_EQ(label->getRenderCount(), 1u);

    label->setString("1000");
    // No frame has run since setString(): the size is measured on demand, so layout code can use
    // it straight away, while the picture waits for the next frame.
    EXPECT_GT(label->getContentSize().width, first.width);  // measured at once
    label->setFontSize(30);                                 // two changes, one render
    engine.frames(2);
    // One render for the first text plus one for the new text and size together.
    EXPECT_EQ(label->getRenderCount(), 2u);

    label->setDimensions(kv::Size(200, 100));
    label->setHorizontalAlignment(kv::TextHAlignment::RIGHT);
    engine.frames(1);
    EXPECT_EQ(label->getRenderCount(), 3u);
    // Once a box is set, the content size is the box, not the extent of the text in it.
    EXPECT_EQ(label->getContentSize(), kv::Size(200, 100));

    kv::Label* broken = kv::Label::create("x", "no-such-font.ttf", 20);
    scene->addChild(broken);
    engine.frames(1);
    // Without a usable font nothing is rendered and there is no texture, yet the frame with this
    // label in it must still go through.
    EXPECT_EQ(broken->getRenderCount(), 0u);
    EXPECT_EQ(broken->getTexture(), nullptr);
}

TEST(Label, WrapsAtTheBoxWidthAndAligns) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(kv::LayerColor::create(kv::Color4B(0, 0, 0, 255)));
    kv::Label* label = kv::Label::create("WWW WWW WWW", kFont, 20, kv::Size(80, 200), kv::TextHAlignment::RIGHT,
                                         kv::TextVAlignment::BOTTOM);
    // Anchored at its bottom left corner and placed at the origin, the box covers x 0..80 and y
    // 0..200, the area inkInRows() scans.
    label->setAnchorPoint(kv::Vec2(0, 0));
    label->setPosition(0, 0);
    scene->addChild(label);
    engine.run(scene);
    // Three lines at the bottom right of an 80x200 box: ink near the bottom, none at the top.
    kv::Texture2D* t = label->getTexture();
    ASSERT_NE(t, nullptr);
    SDL_Surface* frame = engine.loop().getBackend()->capture();
    ASSERT_NE(frame, nullptr);
    auto inkInRows = [&](int fromY, int toY) {  // design rows, origin bottom-left
        int ink = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < 80; ++x) {
                // Design rows count up from the bottom and surface rows down from the top, so y =
                // 0 is row 799. Rows are found by pitch, as they may be padded; a pixel takes 4
                // bytes.
                const uint8_t* p = static_cast<const uint8_t*>(frame->pixels) + (799 - y) * frame->pitch + x * 4;
                if (p[0] > 128) ++ink;
            }
        return ink;
    };
    EXPECT_GT(inkInRows(0, 70), 0);
    // Text set at the top of the box would leave ink in these rows.
    EXPECT_EQ(inkInRows(100, 200), 0);
    // capture() hands over a surface that has to be freed here.
    SDL_FreeSurface(frame);
}

TEST(Label, ShrinksToItsFitWidthAndGrowsBack) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    kv::Label* label = kv::Label::create("0", kFont, 24);
    scene->addChild(label);
    engine.run(scene);
    // The width of one digit at full size, kept to check at the end that shrinking leaves no
    // trace.
    const float digit = label->getContentSize().width;
    ASSERT_GT(digit, 0);
    struct Case {
        const char* text;
        float fit;
        bool smaller;  // drawn below the font size
    } cases[] = {
        {"12", 0, false},  // no limit
        {"1234567890123", 0, false},
        {"12", 100, false},            // fits as it is
        {"1234567890123", 100, true},  // too wide: shrinks
        {"-2000000000", 100, true},
        {"", 100, false},
        {"1234567890123", 1, true},  // no size fits: the smallest there is
    };
    // One label goes through all the cases, so each starts from the size the last one left. A fit
    // width of 0 means no limit.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " in " + std::to_string(k.fit));
        label->setFitWidth(k.fit);
        label->setString(k.text);
        engine.frames(1);
        EXPECT_EQ(label->getDrawnFontSize() < 24, k.smaller);
        EXPECT_EQ(label->getFontSize(), 24);  // the asked size stays
        // Widths are checked only for the limit of 100: 0 sets no limit, and at 1 even the
        // smallest size is wider than allowed.
        if (k.fit > 1) {
            EXPECT_LE(label->getContentSize().width, k.fit);
            kv::Texture2D* t = label->getTexture();
            // Empty text need not have a picture, so the texture is looked at only when there is
            // something to draw.
            if (*k.text) {
                ASSERT_NE(t, nullptr);
                EXPECT_LE(t->getContentSize().width, k.fit);  // the picture is whole, not clipped
            }
        }
    }
    // The last case left the label at its smallest size. A single digit fits in 100, so it must
    // return to 24 and to exactly the width measured at the start.
    label->setFitWidth(100);
    label->setString("0");
    EXPECT_EQ(label->getDrawnFontSize(), 24);
    EXPECT_EQ(label->getContentSize().width, digit);
}

}  // namespace
