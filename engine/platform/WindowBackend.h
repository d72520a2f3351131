#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/platform/Backend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace kv {

/// An SDL window (480 x 800 by default, resizable; the design size is stretched to it). The mouse
/// is one finger, Escape and Backspace are the back key, closing the window ends the director,
/// minimising / restoring call the application's background / foreground callbacks. It opens
/// the audio device (the headless backend never does).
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
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    Renderer* m_renderer = nullptr;
    uint64_t m_lastTicks = 0;
    bool m_mouseDown = false;
    bool m_background = false;
};

} // namespace kv
