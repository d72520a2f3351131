#include <SDL.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollView.h"

using namespace kv;

namespace {

// A running scene on a fresh director, and touches in design coordinates.
class UiTest : public ::testing::Test {
protected:
    Scene* scene = nullptr;

    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        Director::destroyInstance();
        AutoreleasePool::shared().drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.f / 60.f);
    }
    static EventDispatcher* input() { return Director::getInstance()->getEventDispatcher(); }
    // Touch down at `from`, move to `to` in `steps` frames, hold still `rest` frames, lift.
    static void drag(Vec2 from, Vec2 to, int steps, int rest = 0) {
        input()->dispatchTouchBegan(1, from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            input()->dispatchTouchMoved(1, from + (to - from) * (static_cast<float>(i) / steps));
        }
        frames(rest);
        input()->dispatchTouchEnded(1, to);
    }
};

// A cached 60x40 sprite frame of one colour, under `name`.
void addFrame(const std::string& name, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, rgba);
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(Texture2D::createWithSurface(s), Rect(0, 0, 60, 40)),
                                              name);
}

}  // namespace

TEST_F(UiTest, ScrollViewLimitsAndOffsets) {
    ScrollView* view = ScrollView::create(Size(440, 560));
    view->setContainerSize(Size(440, 1200));
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::Vertical);
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -640));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -900));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -640));
    view->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, 50), false);  // bounce on: may sit past the edge
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));

    // A container smaller than the view cannot move.
    ScrollView* small = ScrollView::create(Size(440, 560));
    small->setContainerSize(Size(440, 300));
    EXPECT_EQ(small->minContainerOffset(), Vec2(0, 0));

    // setContainer keeps the position the caller gave (content starts scrolled to its top).
    Layer* page = Layer::create();
    ASSERT_NE(page, nullptr);
    page->setContentSize(Size(440, 1200));
    page->setPosition(0, 560 - 1200);
    view->setContainer(page);
    EXPECT_EQ(view->getContainer(), page);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -640));
}

TEST_F(UiTest, DragScrollsWithinLimitsAndBounces) {
    ScrollView* view = ScrollView::create(Size(440, 560));
    view->setPosition(20, 100);
    view->setContainerSize(Size(440, 1200));
    view->setContentOffset(Vec2(0, -640));  // top of the content showing
    scene->addChild(view);

    // Drag up by 200 and hold: the content follows, sideways moves are ignored.
    drag(Vec2(200, 300), Vec2(260, 500), 40, 10);
    frames(60);
    EXPECT_NEAR(view->getContentOffset().y, -440, 1);
    EXPECT_EQ(view->getContentOffset().x, 0);

    // Bounce off: a long drag stops at the edge.
    view->setBounceable(false);
    drag(Vec2(200, 200), Vec2(200, 650), 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frames(120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Bounce on: it pulls past the edge with resistance, then springs back.
    view->setBounceable(true);
    input()->dispatchTouchBegan(1, Vec2(200, 200));
    for (int i = 1; i <= 10; ++i) {
        frames(1);
        input()->dispatchTouchMoved(1, Vec2(200, 200 + 10.f * i));
    }
    EXPECT_NEAR(view->getContentOffset().y, 50, 0.5f);  // half of 100
    frames(10);                                         // rest before lifting: no glide
    input()->dispatchTouchEnded(1, Vec2(200, 300));
    EXPECT_TRUE(view->isMoving());
    frames(120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isMoving());

    // A quick flick glides on after the finger lifts and stays within the limits.
    drag(Vec2(200, 600), Vec2(200, 500), 3);
    float atRelease = view->getContentOffset().y;
    frames(240);
    EXPECT_LT(view->getContentOffset().y, atRelease - 20);
    EXPECT_GE(view->getContentOffset().y, -640);

    // Touches outside the view are not taken.
    float y = view->getContentOffset().y;
    drag(Vec2(10, 50), Vec2(10, 400), 10);
    frames(30);
    EXPECT_EQ(view->getContentOffset().y, y);
}

TEST_F(UiTest, ScrollViewClipsItsContentToTheView) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        Renderer renderer(sdl);
        renderer.setViewport(Size(480, 800), 480, 800);
        ScrollView* view = ScrollView::create(Size(200, 100));
        view->setPosition(100, 300);
        LayerColor* content = LayerColor::create(Color4B(255, 0, 0, 255), 200, 400);
        view->setContainer(content);
        view->setContentOffset(Vec2(0, -150));
        scene->addChild(view);
        LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
        after->setPosition(0, 0);
        scene->addChild(after);  // drawn after the view: not clipped

        renderer.beginFrame(Color4B(0, 0, 0, 255));
        scene->visit(renderer, AffineTransform::IDENTITY);
        renderer.flush();
        auto pixel = [&](int x, int yUp) {
            Uint8 r, g, b, a;
            Uint32 p = static_cast<Uint32*>(target->pixels)[(799 - yUp) * 480 + x];
            SDL_GetRGBA(p, target->format, &r, &g, &b, &a);
            return std::vector<int>{r, g, b};
        };
        EXPECT_EQ(pixel(150, 350), (std::vector<int>{255, 0, 0}));  // inside the view
        EXPECT_EQ(pixel(150, 420), (std::vector<int>{0, 0, 0}));    // content above the view
        EXPECT_EQ(pixel(150, 250), (std::vector<int>{0, 0, 0}));    // content below the view
        EXPECT_EQ(pixel(5, 5), (std::vector<int>{0, 0, 255}));      // clip lifted afterwards
        EXPECT_FALSE(SDL_RenderIsClipEnabled(sdl));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(UiTest, PushButtonReportsTouchEventTypes) {
    addFrame("btn_unlock.png", 0xFF00FF00);
    addFrame("btn_unlock_on.png", 0xFF0000FF);
    Layer* offer = Layer::create();
    scene->addChild(offer);
    PushButton* button = PushButton::create("btn_unlock.png", "btn_unlock_on.png", "btn_unlock.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(340, 400);
    offer->addChild(button);
    EXPECT_EQ(button->getContentSize().width, 60);

    std::vector<int> events;
    button->addTouchEventListener([&](Ref* sender, int type) {
        EXPECT_EQ(sender, button);
        events.push_back(type);
    });

    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"tap", {{340, 400}, {340, 400}}, {0, 2}},
        {"move and lift inside", {{335, 395}, {345, 405}, {340, 400}}, {0, 1, 2}},
        {"slide off and lift outside", {{340, 400}, {450, 400}, {450, 400}}, {0, 1, 3}},
        {"miss", {{100, 100}, {100, 100}}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        input()->dispatchTouchBegan(1, c.path.front());
        if (!events.empty()) {
            EXPECT_TRUE(button->isHighlighted()) << c.name;
        }
        for (size_t i = 1; i + 1 < c.path.size(); ++i) input()->dispatchTouchMoved(1, c.path[i]);
        input()->dispatchTouchEnded(1, c.path.back());
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }

    events.clear();
    input()->dispatchTouchBegan(1, Vec2(340, 400));
    input()->dispatchTouchCancelled(1, Vec2(340, 400));
    EXPECT_EQ(events, (std::vector<int>{0, 3}));

    // Disabled or hidden: no events.
    events.clear();
    button->setEnabled(false);
    input()->dispatchTouchBegan(1, Vec2(340, 400));
    input()->dispatchTouchEnded(1, Vec2(340, 400));
    button->setEnabled(true);
    offer->setVisible(false);
    input()->dispatchTouchBegan(1, Vec2(340, 400));
    input()->dispatchTouchEnded(1, Vec2(340, 400));
    EXPECT_TRUE(events.empty());
    offer->setVisible(true);

    // The listener may take the offer (the button's parent) away on "ended".
    button->addTouchEventListener([&](Ref* sender, int type) {
        if (type == PushButton::kTouchEnded) static_cast<Node*>(sender)->getParent()->removeFromParent();
        events.push_back(type);
    });
    input()->dispatchTouchBegan(1, Vec2(340, 400));
    input()->dispatchTouchEnded(1, Vec2(340, 400));
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
    EXPECT_EQ(offer->getParent(), nullptr);
    frames(2);
}
