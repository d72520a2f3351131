#pragma once
// The renderer: textured triangles in batches, and the retained drawing of unchanged frames.
#include <cstddef>
#include <memory>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendMode.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Vertex;

namespace kv {

class Texture2D;

/// One vertex of a textured triangle in a node's local space: position in design units,
/// colour (tint and alpha), texture coordinate 0..1 (u right, v down).
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

/// Draws textured triangles through an SDL renderer. Positions go through the node's world
/// transform (design units, y up) and then the design→pixel projection (exact fit, y down).
/// Consecutive triangles with the same texture and blend mode are sent as one
/// SDL_RenderGeometry batch; opaque pictures drawn untinted at full opacity are copied without
/// blending (same result, cheaper). Does not own the SDL renderer.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();

    /// Sets the design size and the output size in pixels: the design fills the whole output.
    void setViewport(const Size& design, int pixelsWide, int pixelsHigh);
    /// The design is drawn into `viewport` (output pixels, origin top-left) of an output of
    /// `pixelsWide` x `pixelsHigh`; the rest of the output stays the clear colour.
    void setViewport(const Size& design, const Rect& viewport, int pixelsWide, int pixelsHigh);
    /// Clears the target and starts a frame.
    void beginFrame(const Color4B& clear);
    /// Sends what is batched (call before presenting or reading pixels).
    void flush();
    /// Ends a frame begun with beginFrame: sends what is batched; in retained mode draws what
    /// changed since the last frame drawn. False when the target was left as it was.
    bool endFrame();

    /// Retained mode (a window's default): a frame is kept as a list of primitives and compared
    /// with the last one drawn; when nothing changed the target is left alone, and on a renderer
    /// whose target keeps its pixels (the software one) only the 16-pixel tiles that changed are
    /// drawn again. Off (headless, tests): every primitive is drawn as it comes.
    void setRetained(bool retained);
    bool isRetained() const;
    /// The next frame is drawn whole (the window was exposed or its pixels lost).
    void invalidate();
    /// Whether the last frame changed the target (always true outside retained mode).
    bool lastFrameChanged() const;
    /// Output pixels drawn again by the last retained frame.
    unsigned lastDirtyPixels() const;
    /// Draws `size` (local units, origin bottom-left) filled with `texRect` of `texture`
    /// (pixels from the top-left), tinted by `color`.
    void drawTexturedQuad(Texture2D* texture, const Rect& texRect, const Size& size, const AffineTransform& world,
                          const Color4B& color, BlendMode blend, bool flipX = false, bool flipY = false);
    /// Draws a rectangle of plain colour.
    void drawSolidQuad(const Size& size, const AffineTransform& world, const Color4B& color);
    /// Draws triangles (3 vertices each, `count` a multiple of 3); `texture` may be nullptr.
    void drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t count,
                       const AffineTransform& world);

    /// What pushClip did.
    enum class Clip {
        None,   ///< clipping is not possible: draw as usual, no popClip
        Set,    ///< drawing is limited to the box: popClip after drawing
        Empty,  ///< nothing of the box is visible: draw nothing, no popClip
    };
    /// Sends what is batched and limits drawing to `box` (design units, y up, on a design of
    /// `design` size), within any clip already set.
    Clip pushClip(const Rect& box, const Size& design);
    /// Sends what is batched and restores the clip before the matching pushClip.
    void popClip();

    SDL_Renderer* getSDLRenderer() const { return m_sdl; }
    /// SDL_RenderGeometry calls of the current frame (batches).
    unsigned getDrawCalls() const { return m_drawCalls; }
    /// Triangles submitted in the current frame.
    unsigned getTriangles() const { return m_triangles; }

private:
    void record(Texture2D* texture, int blend, const SDL_Vertex* v, int count);
    void replay(const SDL_Rect& area, bool whole);
    struct Batch;  // the SDL vertices, indices, texture and blend mode being gathered
    SDL_Renderer* m_sdl;
    AffineTransform m_projection;
    std::unique_ptr<Batch> m_batch;
    unsigned m_drawCalls = 0, m_triangles = 0;
};

}  // namespace kv
