#include "engine/platform/WindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

#ifdef KV_HAVE_AUDIO
#include "engine/audio/AudioEngine.h"
#endif
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace kv {

WindowBackend::~WindowBackend() { shutdown(); }

bool WindowBackend::init(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::printf("[window] cannot start video: %s\n", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        std::printf("[window] cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        std::printf("[window] cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    m_renderer = new Renderer(m_sdlRenderer);
    updateFrameSize();
    m_lastTicks = SDL_GetPerformanceCounter();
#ifdef KV_HAVE_AUDIO
    if (!AudioEngine::shared().openDevice()) std::printf("[window] no audio device: playing silently\n");
#endif
    return true;
}

void WindowBackend::shutdown() {
#ifdef KV_HAVE_AUDIO
    if (m_window) AudioEngine::shared().closeDevice();
#endif
    destroyRenderer(m_renderer, m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void WindowBackend::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    Director* d = Director::getInstance();
    // Frame size is in window points (mouse coordinates); the renderer works in output pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    d->setFrameSize(static_cast<float>(ww), static_cast<float>(wh));
    m_renderer->setViewport(d->getWinSize(), w, h);
}

bool WindowBackend::pollEvents() {
    Director* d = Director::getInstance();
    EventDispatcher* events = d->getEventDispatcher();
    updateFrameSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    m_mouseDown = true;
                    events->dispatchTouchBegan(0, d->convertToGL(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown)
                    events->dispatchTouchMoved(0, d->convertToGL(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    events->dispatchTouchEnded(0, d->convertToGL(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK))
                    events->dispatchKeyPressed(kKeyBack);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
                    events->dispatchKeyReleased(kKeyBack);
                else if (e.key.keysym.sym == SDLK_MENU || e.key.keysym.sym == SDLK_F1)
                    events->dispatchKeyReleased(kKeyMenu);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_background) {
                    m_background = true;
                    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) && m_background) {
                    m_background = false;
                    m_lastTicks = SDL_GetPerformanceCounter();  // no catch-up after a pause
                    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
                }
                break;
            default: break;
        }
    }
    return true;
}

void WindowBackend::present() { SDL_RenderPresent(m_sdlRenderer); }

float WindowBackend::nextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastTicks = now;
    if (dt > 0.25) dt = 0.25;  // a stall (dragging the window, a breakpoint) is not a time jump
    return static_cast<float>(dt);
}

void WindowBackend::waitForNextFrame() {
    double interval = Director::getInstance()->getAnimationInterval();
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m_lastTicks) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    if (elapsed < interval) SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000.0));
}

SDL_Surface* WindowBackend::capture() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(m_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void WindowBackend::showError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_window);
}

bool WindowBackend::showErrorBox(const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

} // namespace kv
