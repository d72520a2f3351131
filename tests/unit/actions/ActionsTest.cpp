/*
 * Plays actions on a real node and checks the positions, angles, frames and call counts they
 * produce, with time pushed forward by hand. A test gives an action to runAction, sends frames of
 * 1/60 s through the Director's action manager and reads the node back. The first frame after
 * runAction only starts the action at time zero, so an action lasting n frames needs n + 1 ticks,
 * and the frame counts in the tests build on that. The manager is reached through the Director
 * singleton rather than owned by the fixture, so nodes are cleaned up before they are let go.
 */
#include <SDL.h>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace kv;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A running node (as if in the scene) and a frame clock driving the action manager.
class ActionsTest : public ::testing::Test {
protected:
    Node* node = nullptr;

    void SetUp() override {
        node = Node::create();
        // Paired with the release in TearDown, so the fixture's pointer stays valid for the whole
        // test whatever the autorelease pool does.
        node->retain();
        node->onEnter();
    }
    void TearDown() override {
        // The order matters: cleanup() drops the node's running actions, such as an endless repeat
        // a test left behind, while the node is still held. The pool is drained last, after the
        // fixture's own reference is gone.
        node->onExit();
        node->cleanup();
        node->release();
        AutoreleasePool::shared().drain();
    }
    static void tick(float dt = kFrame) { Director::getInstance()->getActionManager()->update(dt); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // Frames of 1/60 s for `seconds`, plus the frame that only starts an action and one
    // for the rounding of summed frame times.
    static void run(float seconds) { frames(static_cast<int>(std::lround(seconds * 60)) + 2); }
};

// Gives every call its own frame object; the animation test compares frames by pointer, so the
// pixels are left unpainted.
SpriteFrame* solidFrame(int w) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 4, 32, SDL_PIXELFORMAT_RGBA32);
    return SpriteFrame::create(Texture2D::createWithSurface(s), Rect(0, 0, static_cast<float>(w), 4));
}

}  // namespace

TEST_F(ActionsTest, IntervalActionsReachTheirEndStates) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<float(Node*)> read;
        // Expected readings after the starting tick, after half the duration and after all of it.
        // RotateTo 350 from 0 takes the short way round, so it ends at -10 and not at 350.
        float start, half, end;
    };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 0)); }, [](Node* n) { return n->getPositionX(); }, 0, 50,
         100},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(0, -40)); }, [](Node* n) { return n->getPositionY(); }, 10, -10,
         -30},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(80, 10), 30, 2); }, [](Node* n) { return n->getPositionX(); }, 0,
         40, 80},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, [](Node* n) { return n->getRotation(); }, 0, 45, 90},
        {"RotateTo short way", [] { return RotateTo::create(1, 350); }, [](Node* n) { return n->getRotation(); }, 0, -5,
         -10},
        {"RotateBy", [] { return RotateBy::create(2, -45); }, [](Node* n) { return n->getRotation(); }, 0, -22.5f, -45},
        {"FadeOut", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 255, 128, 0},
        {"FadeTo", [] { return FadeTo::create(1, 55); }, [](Node* n) { return float(n->getOpacity()); }, 255, 155, 55},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleY(); }, 1, 2, 3},
        {"ScaleBy", [] { return ScaleBy::create(1, 2, 4); }, [](Node* n) { return n->getScaleY(); }, 1, 2.5f, 4},
    };
    for (const Case& c : cases) {
        // Every case begins from this same state on the shared node; y = 10 is why MoveBy by -40
        // ends at -30.
        node->setPosition(0, 10);
        node->setRotation(0);
        node->setOpacity(255);
        node->setScale(1);
        FiniteTimeAction* a = c.make();
        node->runAction(a);
        tick();  // starts it
        EXPECT_NEAR(c.read(node), c.start, 0.01f) << c.name;
        const float d = a->getDuration();
        // Half the duration in frames: 1 s gives lround(30) = 30, the 2 s RotateBy gives 60. The
        // wide tolerance of the next check covers one frame of rounding and the opacity, where
        // half of 255 is 127.5.
        frames(static_cast<int>(std::lround(d * 30)));
        EXPECT_NEAR(c.read(node), c.half, 1.01f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        // The other half, plus one spare frame in case the summed float steps fall just short of
        // the duration. After it the value must be exact and the action gone from the node.
        frames(static_cast<int>(std::lround(d * 30)) + 1);
        EXPECT_FLOAT_EQ(c.read(node), c.end) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionsTest, JumpHopsAndItsReverseComesBack) {
    node->setPosition(50, 100);
    node->runAction(JumpBy::create(2, Vec2(0, 0), 2, 4));
    std::vector<float> ys;
    // One starting tick, 120 ticks for the 2 s and one spare. With 4 hops a hop lasts 30 frames,
    // so its peak at frame 15 is sampled directly.
    for (int i = 0; i < 122; ++i) {
        tick();
        ys.push_back(node->getPositionY());
    }
    int landings = 0;
    float top = 0;
    for (size_t i = 1; i + 1 < ys.size(); ++i) {
        top = std::max(top, ys[i]);
        // A landing is a local minimum. Using <= towards the previous sample lets two equal
        // samples at the bottom count once, and the loop bounds leave out both the take-off and
        // the final touchdown.
        if (ys[i] <= ys[i - 1] && ys[i] < ys[i + 1]) ++landings;
    }
    EXPECT_EQ(landings, 3);  // 4 hops touch down 3 times between them
    EXPECT_NEAR(top, 102, 0.05f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setPosition(0, 0);
    JumpBy* there = JumpBy::create(1, Vec2(30, -10), 5, 2);
    node->runAction(Sequence::create({there, there->reverse()}));
    // One tick to start and 60 to cover the first second, which stops right at the turn between
    // the jump and its reverse.
    frames(61);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, -10), 1e-3f))
        << node->getPositionX() << "," << node->getPositionY();
    run(1);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(0, 0), 1e-4f))
        << node->getPositionX() << "," << node->getPositionY();
}

TEST_F(ActionsTest, ReversesTurnBack) {
    RotateBy* swing = RotateBy::create(0.5f, 32);
    node->runAction(Sequence::create({swing, swing->reverse()}));
    // run(0.5f) makes 32 ticks, of which 31 advance time, so the swing may already be one frame
    // past the turn. One frame is 32 / 30 = 1.07 degrees, hence the tolerance of 1.1.
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), 32, 1.1f);  // at the turn
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4f);

    // Fades and scales reverse as well; a move to a point does not.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_FLOAT_EQ(ScaleBy::create(1, 4)->reverse()->getDuration(), 1);
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    // One step that cannot be reversed makes the reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create({MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2())})->reverse(), nullptr);
}

TEST_F(ActionsTest, SequenceFinishesEachStepEvenWhenAFrameSkipsIt) {
    std::vector<std::string> log;
    node->setPosition(0, 0);
    node->runAction(Sequence::create({
        CallFunc::create([&] { log.push_back("a"); }),
        MoveBy::create(0.5f, Vec2(10, 0)),
        CallFuncN::create([&](Node* n) { log.push_back(n == node ? "b" : "?"); }),
        MoveBy::create(0.5f, Vec2(0, 10)),
        CallFunc::create([&] { log.push_back("c"); }),
    }));
    // A leading instant action fires on the starting tick, before any time has passed.
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // The whole sequence lasts 1 s, so both moves must still be applied in full and both later
    // callbacks must run, in order, within this single update.
    tick(5.0f);  // one long frame jumps over everything
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsTest, BlinkingAndRepeats) {
    // hide, wait 0.5 s, show, wait 0.5 s, for ever
    node->runAction(RepeatForever::create(
        Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create(), DelayTime::create(0.5f)})));
    std::string pattern;
    for (int i = 0; i < 8; ++i) {  // sample every quarter second, mid-interval
        // The first sample falls at 7/60 s because one of the 8 ticks only starts the action;
        // later ones follow 15 frames apart. Each sample thus stays at least 7 frames away from a
        // switch, and rounding cannot flip it.
        frames(i == 0 ? 8 : 15);
        pattern += node->isVisible() ? 'v' : '-';
    }
    EXPECT_EQ(pattern, "--vv--vv");
    node->stopAllActions();

    // Repeat: the inner action completes every run; instant ones fire once per run.
    int calls = 0;
    node->setRotation(0);
    node->runAction(Repeat::create(RotateBy::create(1, 10), 3));
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    run(3);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_EQ(calls, 3);
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverDoesNotDrift) {
    // The table's shine turns 5 degrees a second.
    node->runAction(RepeatForever::create(RotateBy::create(1, 5)));
    // 600 frames are 10 s, or 50 degrees. Time left over at the end of a round has to carry into
    // the next: losing one frame per round would cost about 0.083 degrees each time, roughly 0.8
    // after ten rounds and far outside the tolerance.
    frames(1 + 600);  // the first frame only starts it
    EXPECT_NEAR(node->getRotation(), 50, 0.01f);
    frames(600 * 5);
    EXPECT_NEAR(node->getRotation(), 300, 0.05f);
}

TEST_F(ActionsTest, AnimateShowsFramesAndRestoresOrNot) {
    SpriteFrame* first = solidFrame(1);
    SpriteFrame* a = solidFrame(2);
    SpriteFrame* b = solidFrame(3);
    SpriteFrame* c = solidFrame(4);
    Sprite* sprite = Sprite::createWithSpriteFrame(first);
    sprite->retain();
    sprite->onEnter();

    Animation* anim = Animation::createWithSpriteFrames({a, b, c}, 0.2f);
    anim->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    std::vector<SpriteFrame*> seen;
    // 37 ticks: one to start and 36 for the 0.6 s. Only changes are recorded, so a frame shown for
    // many ticks appears once in the list.
    for (int i = 0; i <= 36; ++i) {
        tick();
        if (seen.empty() || seen.back() != sprite->getSpriteFrame()) seen.push_back(sprite->getSpriteFrame());
    }
    EXPECT_EQ(seen, (std::vector<SpriteFrame*>{a, b, c, first}));  // restored at the end

    // Reversed and not restoring: c, b, a and a stays.
    Animation* fire = Animation::createWithSpriteFrames({a, b, c}, 0.2f);
    Animate* forward = Animate::create(fire);
    sprite->runAction(Sequence::create({forward, forward->reverse()}));
    seen.clear();
    // Both directions take 72 frames; the remaining ticks show that the last frame stays. Frame c
    // is shown on both sides of the turn, which the change list merges into one entry.
    for (int i = 0; i <= 80; ++i) {
        tick();
        if (seen.empty() || seen.back() != sprite->getSpriteFrame()) seen.push_back(sprite->getSpriteFrame());
    }
    EXPECT_EQ(seen, (std::vector<SpriteFrame*>{a, b, c, b, a}));

    sprite->onExit();
    sprite->cleanup();
    sprite->release();
}

TEST_F(ActionsTest, ActionsPauseWithTheNodeAndGoOnCleanup) {
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    // 17 ticks, 16 of them advancing, so x is about 16 and the delay is still pending.
    run(0.25f);
    float x = node->getPositionX();
    node->pause();
    // Two seconds, enough to finish both actions had the pause not held them.
    frames(120);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_EQ(calls, 0);
    node->resume();
    frames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(calls, 1);

    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Longer than the 0.5 s delay, so a callback that survived cleanup() would be counted here.
    frames(60);
    EXPECT_EQ(calls, 1);

    // An action tagged and stopped by tag; a clone runs on its own.
    MoveBy* move = MoveBy::create(1, Vec2(0, 30));
    move->setTag(7);
    node->runAction(move);
    Node* other = Node::create();
    other->onEnter();
    other->runAction(move->clone());
    // Stops the original before its first tick. The tag is looked up on this node alone, so the
    // clone on the other node keeps going.
    node->stopActionByTag(7);
    run(1);
    EXPECT_FLOAT_EQ(other->getPositionY(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    other->onExit();
    other->cleanup();
}
