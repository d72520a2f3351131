/*
 * Runs the game in an SDL window: opens the window and its renderers, hands SDL events to the
 * director's dispatcher as touches, scrolls and keys, and paces the frames. The per-frame methods
 * work on the window and renderer that init creates, so init must have succeeded first. Each poll
 * applies requests left in DesktopWindow and refreshes the viewport, then drains the event queue
 * and reports a window size that has settled. Two performance-counter marks steer the timing:
 * m_lastTicks measures the frame for both the delta and the wait, and m_lastInput decides when the
 * wait may slow down.
 */
#include "engine/platform/WindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/DesktopWindow.h"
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
    // SDL_ttf counts its TTF_Init calls, so a library that is already running is left alone.
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Drawn in software, the frame goes to the window as it is (shared memory on X11) rather
    // than through an OpenGL texture: on a machine without a graphics card that copy cost more
    // than the drawing. A graphics renderer never uses this path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        std::printf("[window] cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Tries a graphics renderer paced by vertical sync first; where none can be created, the
    // software renderer takes its place and waitForNextFrame alone sets the pace.
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        std::printf("[window] cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, DesktopWindow::kMinWidth, DesktopWindow::kMinHeight);
    // The windowed size is kept apart from the current one, so that it survives a spell in full
    // screen.
    m_windowedWidth = width;
    m_windowedHeight = height;
    Director::getInstance()->setResolutionPolicy(Director::ResolutionPolicy::ShowAll);
    m_renderer = new Renderer(m_sdlRenderer);
    // Frames are compared with the last one shown: an idle screen costs next to nothing.
    if (!SDL_getenv("KV_FULL_FRAMES")) m_renderer->setRetained(true);
    // Requests made before the window existed are applied now, and the viewport is then computed
    // from the size that results. Both need m_window, and updateFrameSize also needs m_renderer.
    applyWindowRequests();
    updateFrameSize();
    // Both marks start here; left at zero, the first delta would span the counter's whole run and
    // hit the cap in nextFrameDelta.
    m_lastTicks = m_lastInput = SDL_GetPerformanceCounter();
    // A missing audio device is reported but does not make init fail.
    if (!AudioEngine::shared().openDevice()) std::printf("[window] no audio device: playing silently\n");
    return true;
}

// The renderers go before the window they draw to. The destructor calls this again after an
// explicit shutdown; with m_window cleared, the audio and window steps are then skipped.
void WindowBackend::shutdown() {
    if (m_window) AudioEngine::shared().closeDevice();
    destroyRenderer(m_renderer, m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void WindowBackend::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    // Without a usable size the previous viewport stays in force, which also keeps the divisions
    // below away from zero.
    if (w <= 0 || h <= 0) return;
    Director* d = Director::getInstance();
    // Frame size is in window points (mouse coordinates); the renderer works in output pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    d->setFrameSize(static_cast<float>(ww), static_cast<float>(wh));
    const Rect v = d->getViewportRect();
    // Output pixels per window point. A window of 480 x 800 points with an output of 960 x 1600
    // pixels gives 2 and 2, so a viewport starting at point 30 starts at pixel 60.
    const float px = static_cast<float>(w) / static_cast<float>(ww),
                py = static_cast<float>(h) / static_cast<float>(wh);
    m_renderer->setViewport(d->getWinSize(),
                            Rect(v.origin.x * px, v.origin.y * py, v.size.width * px, v.size.height * py), w, h);
}

void WindowBackend::applyWindowRequests() {
    DesktopWindow& desk = DesktopWindow::shared();
    if (desk.takeIconChange() && !desk.iconFile().empty()) {
        if (SDL_Surface* icon = IMG_Load(desk.iconFile().c_str())) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        } else {
            std::printf("[window] cannot load the icon %s: %s\n", desk.iconFile().c_str(), IMG_GetError());
        }
    }
    WindowState want;
    if (!desk.takeRequest(want)) return;
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The full-screen switch comes before the resize, so that a size asked for along with leaving
    // full screen is set on the windowed window.
    if (want.fullScreen != full) SDL_SetWindowFullscreen(m_window, want.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!want.fullScreen && (want.width != m_windowedWidth || want.height != m_windowedHeight)) {
        // Never larger than the screen it is on.
        SDL_Rect usable;
        int display = SDL_GetWindowDisplayIndex(m_window);
        if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
            // The minimum wins over a screen that is smaller still. On a usable area of 1920 x
            // 1040, a request for 1200 x 2000 becomes 1200 x 1040.
            want.width = std::min(want.width, std::max(usable.w, DesktopWindow::kMinWidth));
            want.height = std::min(want.height, std::max(usable.h, DesktopWindow::kMinHeight));
        }
        SDL_SetWindowSize(m_window, want.width, want.height);
    }
    // Starts the settling time for requested changes too, so DesktopWindow hears the size the
    // window really got, not the one asked for.
    noteWindowChange();
}

void WindowBackend::noteWindowChange() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A full-screen or maximised size is not recorded: m_windowedWidth and m_windowedHeight keep
    // the size to go back to.
    if (!full && !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED))
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    m_windowChangedAt = SDL_GetPerformanceCounter();
    // 0 means that no change is pending, so a counter that really reads 0 is stored as 1.
    if (m_windowChangedAt == 0) m_windowChangedAt = 1;
}

// Waits until the window has been left alone for half a second, then reports once. With size
// changes at 0.0, 0.1 and 0.2 s, the report goes out at the first poll from 0.7 s on.
void WindowBackend::reportSettledWindow() {
    if (m_windowChangedAt == 0) return;
    const double quiet = static_cast<double>(SDL_GetPerformanceCounter() - m_windowChangedAt) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (quiet < 0.5) return;  // a drag of the window edge sends a stream of sizes
    m_windowChangedAt = 0;
    WindowState now;
    now.width = m_windowedWidth;
    now.height = m_windowedHeight;
    now.fullScreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    DesktopWindow::shared().report(now);
}

void WindowBackend::handleKey(const SDL_KeyboardEvent& key, bool down) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The filter sees every key event, repeats included, and decides alone what it means; r.code
    // is used only for Press and Release.
    const DesktopKeyFilter::Result r = m_keys.onKey(key.keysym.sym, key.keysym.mod, down, key.repeat != 0);
    switch (r.action) {
    case DesktopKeyFilter::Action::ToggleFullScreen: DesktopWindow::shared().toggleFullScreen(); break;
    case DesktopKeyFilter::Action::Press: events->dispatchKeyPressed(r.code); break;
    case DesktopKeyFilter::Action::Release: events->dispatchKeyReleased(r.code); break;
    case DesktopKeyFilter::Action::Ignore: break;
    }
}

bool WindowBackend::pollEvents() {
    Director* d = Director::getInstance();
    EventDispatcher* events = d->getEventDispatcher();
    // Requests come before the frame size, so that this frame's touches and drawing already use
    // the new size.
    applyWindowRequests();
    updateFrameSize();
    SDL_Event e;
    // SDL stops a poll loop at the mark its last pump left (the frame's wait pumps too): a second
    // pass takes what came in after that mark, so nothing waits a frame.
    for (int pass = 0; pass < 2; ++pass)
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            // Window events count as input too, so resizing or uncovering the window also brings
            // the full frame rate back.
            case SDL_WINDOWEVENT: m_lastInput = SDL_GetPerformanceCounter(); break;
            default: break;
            }
            switch (e.type) {
            // Returns at once: events still queued are not handled, and a pending size change is
            // not reported by this call.
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    m_mouseDown = true;
                    events->dispatchTouchBegan(
                        0, d->convertToGL(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
                }
                break;
            case SDL_MOUSEMOTION:
                // The position is kept even with no button down, because wheel events are
                // dispatched at the last known mouse position.
                m_mouseX = static_cast<float>(e.motion.x);
                m_mouseY = static_cast<float>(e.motion.y);
                if (m_mouseDown)
                    events->dispatchTouchMoved(
                        0, d->convertToGL(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so listeners never get an end
                // without a beginning.
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    events->dispatchTouchEnded(
                        0, d->convertToGL(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
                }
                break;
            case SDL_MOUSEWHEEL: {
                float dy = static_cast<float>(e.wheel.y);
                // With natural scrolling SDL reports the direction as flipped; negating it gives
                // listeners the same sign on either setting.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (dy != 0) events->dispatchMouseScroll(dy, d->convertToGL(Vec2(m_mouseX, m_mouseY)));
                break;
            }
            case SDL_KEYDOWN: handleKey(e.key, true); break;
            case SDL_KEYUP: handleKey(e.key, false); break;
            case SDL_WINDOWEVENT:
                // m_background lets each callback run once per change: a window that sends both
                // SHOWN and RESTORED wakes the application once, and a restore from maximised does
                // not wake it at all.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_background) {
                    m_background = true;
                    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           m_background) {
                    m_background = false;
                    m_lastTicks = SDL_GetPerformanceCounter();  // no catch-up after a pause
                    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
                }
                // Uncovered pixels may be lost although the scene is the same, so the retained
                // renderer must draw the next frame whole.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED && m_renderer) m_renderer->invalidate();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateFrameSize();
                    noteWindowChange();
                }
                break;
            default: break;
            }
        }
    reportSettledWindow();
    return true;
}

void WindowBackend::present() { SDL_RenderPresent(m_sdlRenderer); }

// Seconds since the previous call, at most 0.25: after a stall of 3 s the game moves on by a
// quarter of a second. The mark set here is also where waitForNextFrame starts counting.
float WindowBackend::nextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastTicks = now;
    if (dt > 0.25) dt = 0.25;  // a stall (dragging the window, a breakpoint) is not a time jump
    return static_cast<float>(dt);
}

void WindowBackend::waitForNextFrame() {
    double interval = Director::getInstance()->getAnimationInterval();
    // Left alone, the window rests at a calmer pace; the first input brings the full rate back.
    const double quiet = static_cast<double>(SDL_GetPerformanceCounter() - m_lastInput) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // The longer interval wins, so a game that already runs slower than the resting pace is not
    // sped up.
    if (quiet > kRestAfter) interval = std::max(interval, kRestInterval);
    // Counted from the start of the frame, so time spent updating and drawing shortens the wait.
    // At 60 frames a second with 5 ms used, about 11.67 ms remain and the cast waits 11.
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m_lastTicks) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    // Input ends the wait at once: a key is answered in the next frame, not a frame later.
    if (elapsed >= interval) return;
    // An event ends the wait at once; it stays queued for the next frame's poll.
    SDL_WaitEventTimeout(nullptr, static_cast<int>((interval - elapsed) * 1000.0));
}

// Copies the output in pixels, not window points, as R, G, B, A bytes. No pointer is kept here, so
// the caller must free the surface; null means that some step failed.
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
    // The window is the box's parent; before init it is null and the box stands alone.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_window);
}

bool WindowBackend::showErrorBox(const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

}  // namespace kv
