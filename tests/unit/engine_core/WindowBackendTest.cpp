// The SDL window backend on SDL's dummy video driver: real SDL events in, engine input out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/EngineLoop.h"
#include "engine/platform/WindowBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Writes every kind of input it records into one list, so the test can check the order between
// keys, wheel and touches as well as their values.
struct Recorder : kv::Layer {
    std::vector<std::string> heard;
    static Recorder* make() {
        auto* r = new Recorder();
        r->init();
        r->setTouchEnabled(true);
        r->setKeypadEnabled(true);
        r->setMouseScrollEnabled(true);
        r->autorelease();
        return r;
    }
    bool onTouchBegan(kv::Touch* t, kv::Event*) override {
        const kv::Vec2 p = t->getLocation();
        // int() cuts off the fraction, so half is added first: a scaled 239.9999 would otherwise
        // be logged as 239.
        heard.push_back("touch " + std::to_string(int(p.x + 0.5f)) + "," + std::to_string(int(p.y + 0.5f)));
        return true;
    }
    // Only releases are logged, so a full press of Space adds a single line.
    void onKeyReleased(int code, kv::Event*) override { heard.push_back("key " + std::to_string(code)); }
    bool onMouseScroll(float dy, const kv::Vec2&, kv::Event*) override {
        heard.push_back("wheel " + std::to_string(int(dy)));
        return true;
    }
};

// Queues a key event as SDL would; the loop reads it in its next frame. The window id is looked
// up, and is 0 when no window has the id 1.
void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    SDL_PushEvent(&e);
}

TEST(WindowBackend, SdlKeysWheelAndClicksReachTheGameThroughTheLetterbox) {
    // The window state is shared by the process, so it is cleared before and after the test.
    kv::DesktopWindow::shared().reset();
    auto owned = std::make_unique<kv::WindowBackend>();
    kv::EngineLoop loop(std::move(owned));
    if (!loop.init(480, 800)) GTEST_SKIP() << "no SDL window on this machine";
    kv::Scene* scene = kv::Scene::create();
    Recorder* rec = Recorder::make();
    scene->addChild(rec);
    kv::Director::getInstance()->runWithScene(scene);
    loop.frame(1.0f / 60);

    // A 1000 x 600 window shows the design 360 x 600 between two bars of 320.
    kv::DesktopWindow::shared().request(kv::WindowState{1000, 600, false});
    // The new size is read only after two frames, which gives the request time to be applied.
    loop.frame(1.0f / 60);
    loop.frame(1.0f / 60);
    const kv::Size frame = kv::Director::getInstance()->getFrameSize();
    // All click positions below are worked out for 1000 x 600.
    if (frame.width != 1000 || frame.height != 600) GTEST_SKIP() << "the video driver keeps its window size";

    // Drops whatever the first frames may have logged.
    rec->heard.clear();
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYUP, SDLK_SPACE);
    pushKey(SDL_KEYUP, SDLK_KP_3);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_q);  // a key the game has no use for
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    SDL_PushEvent(&wheel);
    // The scale is 600 / 800 = 0.75. So x = (500 - 320) / 0.75 = 240 and y = 300 / 0.75 = 400,
    // which is the middle of 480 x 800.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 500;  // the middle of the window is the middle of the design
    click.button.y = 300;
    SDL_PushEvent(&click);
    // The same event is reused as the release. It ends the touch, and the recorder logs only the
    // start of one.
    click.button.x = 320;  // the design's top-left corner
    click.button.y = 0;
    click.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&click);
    loop.frame(1.0f / 60);
    // The keypad 3 arrives as the digit key 3, Escape as the back key, and Q leaves no line.
    EXPECT_EQ(rec->heard, (std::vector<std::string>{
                              "key " + std::to_string(kv::kKeySpace), "key " + std::to_string(kv::kKeyDigit1 + 2),
                              "key " + std::to_string(kv::kKeyBack), "wheel -1", "touch 240,400"}));

    // F11 and Alt+Enter switch full screen and are not passed on.
    rec->heard.clear();
    // The test works from whatever mode it finds. Two switches lead back to it.
    const bool before = kv::DesktopWindow::shared().state().fullScreen;
    pushKey(SDL_KEYDOWN, SDLK_F11);
    pushKey(SDL_KEYUP, SDLK_F11);
    loop.frame(1.0f / 60);
    EXPECT_EQ(kv::DesktopWindow::shared().state().fullScreen, !before);
    // The Alt state travels in the event itself, as no Alt key is pressed here.
    pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    loop.frame(1.0f / 60);
    EXPECT_EQ(kv::DesktopWindow::shared().state().fullScreen, before);
    EXPECT_TRUE(rec->heard.empty());
    loop.shutdown();
    kv::DesktopWindow::shared().reset();
}

}  // namespace
