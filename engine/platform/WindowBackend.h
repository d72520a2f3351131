#pragma once
// The backend of an SDL window.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/platform/Backend.h"
#include "engine/platform/DesktopKeys.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_KeyboardEvent;

namespace kv {

/// An SDL window (480 x 800 by default, resizable down to 240 x 400; the design is letterboxed at
/// its aspect ratio). The mouse is one finger and its wheel turns reach the mouse listeners;
/// keys go through DesktopKeyFilter (Escape and Backspace are the back key; F11 and Alt+Enter
/// switch full screen and nothing else; keys held with Alt, Ctrl or Super reach nobody). Size
/// and full-screen changes follow DesktopWindow both ways (requests applied, settled changes
/// reported half a second after the last one). Closing the window ends the director, minimising
/// / restoring call the application's background / foreground callbacks. It opens the audio
/// device (the headless backend never does). Frames are drawn by a retained renderer (only what
/// changed; KV_FULL_FRAMES=1 in the environment draws every frame whole, for comparison), the
/// wait between frames ends at the first input, and after 1.5 s without input the window paces
/// at 30 frames a second.
class WindowBackend : public Backend {
public:
    /// A window backend whose window will carry `title`.
    explicit WindowBackend(std::string title = std::string()) : m_title(std::move(title)) {}
    ~WindowBackend() override;

    bool init(int width, int height) override;
    void shutdown() override;
    Renderer* getRenderer() override { return m_renderer; }
    bool pollEvents() override;
    void present() override;
    float nextFrameDelta() override;
    void waitForNextFrame() override;
    bool isHeadless() const override { return false; }
    /// A modal error box with one OK button (works before any window exists); false when the
    /// desktop cannot show one.
    static bool showErrorBox(const char* title, const char* text);
    SDL_Surface* capture() override;
    void showError(const std::string& title, const std::string& text) override;

private:
    void updateFrameSize();
    std::string m_title;
    void applyWindowRequests();
    void noteWindowChange();
    void reportSettledWindow();
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    Renderer* m_renderer = nullptr;
    uint64_t m_lastTicks = 0;
    uint64_t m_lastInput = 0;  // performance-counter time of the last input or window event
    /// Seconds without input after which the window draws at most kRestInterval apart.
    static constexpr double kRestAfter = 1.5, kRestInterval = 1.0 / 30;
    DesktopKeyFilter m_keys;
    bool m_mouseDown = false;
    bool m_background = false;
    uint64_t m_windowChangedAt = 0;  // performance-counter time of an unreported change, 0 when none
    int m_windowedWidth = 480, m_windowedHeight = 800;
    float m_mouseX = 0, m_mouseY = 0;
};

}  // namespace kv
