#pragma once
// What a platform gives the engine: a render target, input, presentation and time.
#include <string>

#include "engine/base/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace kv {

class Renderer;

/// What a platform gives the engine: a render target, input, presentation and time.
/// Two kinds: WindowBackend (SDL window, real time) and HeadlessBackend (off-screen software
/// surface, fixed 1/60 s frames). The backend owns its renderer.
class Backend {
public:
    virtual ~Backend() = default;

    /// Opens the target `width` x `height` pixels; false with a diagnostic on failure.
    virtual bool init(int width, int height) = 0;
    virtual void shutdown() = 0;
    virtual Renderer* getRenderer() = 0;
    /// Handles pending platform events (input, window changes); false when asked to quit.
    virtual bool pollEvents() = 0;
    /// Shows the drawn frame.
    virtual void present() = 0;
    /// Seconds the next frame should advance: real time (window) or 1/60 (headless).
    virtual float nextFrameDelta() = 0;
    /// Waits, if needed, to keep the frame rate (window); nothing in headless.
    virtual void waitForNextFrame() {}
    virtual bool isHeadless() const = 0;
    /// A copy of the last drawn frame (caller frees it with SDL_FreeSurface), nullptr on failure.
    virtual SDL_Surface* capture() = 0;
    /// Shows a message the player must see before the program ends (a window's message box);
    /// nothing on a backend without a screen.
    virtual void showError(const std::string& /*title*/, const std::string& /*text*/) {}
    /// Reads one pixel of the last drawn frame (view pixels, origin top-left).
    Color4B pixelAt(int x, int y);
    /// Writes the last drawn frame as PNG; false with a diagnostic on failure.
    bool saveScreenshot(const std::string& path);

protected:
    /// Deletes the engine renderer, drops the textures' copies made for the SDL renderer and
    /// destroys it; both pointers end null.
    static void destroyRenderer(Renderer*& renderer, SDL_Renderer*& sdlRenderer);
};

}  // namespace kv
