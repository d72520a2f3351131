#pragma once
// The backend with no window and no sound, for tests and scripts.
#include "engine/platform/Backend.h"

struct SDL_Renderer;

namespace kv {

/// No window, no audio: a software renderer drawing into an RGBA surface, frames of exactly
/// 1/60 s run back to back. Works with SDL_VIDEODRIVER=dummy. With lazy drawing (EngineLoop's
/// default for headless) frames are not drawn; capture() draws the current scene when needed.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend() = default;
    ~HeadlessBackend() override;

    bool init(int width, int height) override;
    void shutdown() override;
    Renderer* getRenderer() override { return m_renderer; }
    bool pollEvents() override;
    void present() override {}
    float nextFrameDelta() override { return m_frameDelta; }
    bool isHeadless() const override { return true; }
    SDL_Surface* capture() override;
    /// The surface frames are drawn into (owned by the backend; may lag with lazy drawing: use capture()).
    SDL_Surface* getSurface() const { return m_surface; }
    /// Seconds per simulated frame (1/60 by default).
    void setFrameDelta(float seconds) { m_frameDelta = seconds; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    Renderer* m_renderer = nullptr;
    float m_frameDelta = 1.0f / 60;
};

}  // namespace kv
