#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Texture2D.h"

namespace kv {

struct Renderer::Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Texture2D* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    /// The clips saved by pushClip: whether one was set, and its rectangle.
    std::vector<std::pair<bool, SDL_Rect>> savedClips;
    /// Where the design is drawn in the output, and whether bars lie around it.
    SDL_Rect viewport{0, 0, 0, 0};
    bool letterboxed = false;

    void pushQuad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& bl, const SDL_Vertex& br);
};

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_batch(std::make_unique<Batch>()) {
    m_batch->vertices.reserve(6 * 4096);
}

Renderer::~Renderer() = default;

void Renderer::setViewport(const Size& design, int pixelsWide, int pixelsHigh) {
    setViewport(design, Rect(0, 0, static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)), pixelsWide,
                pixelsHigh);
}

void Renderer::setViewport(const Size& design, const Rect& viewport, int pixelsWide, int pixelsHigh) {
    // design (y up) -> pixels (y down) inside the viewport
    float sx = design.width > 0 ? viewport.size.width / design.width : 1;
    float sy = design.height > 0 ? viewport.size.height / design.height : 1;
    m_projection = AffineTransform(sx, 0, 0, -sy, viewport.origin.x, viewport.origin.y + viewport.size.height);
    SDL_Rect& m_viewport = m_batch->viewport;
    m_viewport = SDL_Rect{
        static_cast<int>(std::lround(viewport.origin.x)), static_cast<int>(std::lround(viewport.origin.y)),
        static_cast<int>(std::lround(viewport.size.width)), static_cast<int>(std::lround(viewport.size.height))};
    m_batch->letterboxed =
        m_viewport.x > 0 || m_viewport.y > 0 || m_viewport.w < pixelsWide || m_viewport.h < pixelsHigh;
}

namespace {
// A box in design units as output pixels (y down), rounded outwards.
SDL_Rect toPixels(const AffineTransform& projection, const Rect& designBox) {
    const Rect box = projection.apply(designBox);
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(box.getMinX()));
    r.y = static_cast<int>(std::floor(box.getMinY()));
    r.w = static_cast<int>(std::ceil(box.getMaxX())) - r.x;
    r.h = static_cast<int>(std::ceil(box.getMaxY())) - r.y;
    return r;
}
}  // namespace

void Renderer::beginFrame(const Color4B& clear) {
    m_batch->vertices.clear();
    m_batch->indices.clear();
    m_batch->texture = nullptr;
    m_drawCalls = 0;
    m_triangles = 0;
    // The whole output, whatever size the window has just taken.
    SDL_RenderSetViewport(m_sdl, nullptr);
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_sdl);
    // Nothing is drawn over the bars of a letterboxed design.
    if (m_batch->letterboxed) SDL_RenderSetClipRect(m_sdl, &m_batch->viewport);
}

void Renderer::flush() {
    std::vector<SDL_Vertex>& vertices = m_batch->vertices;
    std::vector<int>& indices = m_batch->indices;
    if (vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    SDL_BlendMode mode = m_batch->blend;
    if (m_batch->texture) {
        tex = m_batch->texture->getSDLTexture(m_sdl);
        if (tex) SDL_SetTextureBlendMode(tex, mode);
    }
    if (m_batch->texture && !tex) {
        vertices.clear();
        indices.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(m_sdl, mode);
    if (SDL_RenderGeometry(m_sdl, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        static bool reported = false;
        if (!reported) std::printf("[render] RenderGeometry failed: %s\n", SDL_GetError());
        reported = true;
    }
    ++m_drawCalls;
    vertices.clear();
    indices.clear();
}

void Renderer::Batch::pushQuad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& bl, const SDL_Vertex& br) {
    // Two triangles sharing the tl-br diagonal by index, so the software renderer can recognise
    // axis-aligned rectangles and copy them instead of rasterising triangles.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(bl);
    vertices.push_back(br);
    const int idx[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
    indices.insert(indices.end(), idx, idx + 6);
}

namespace {
// Starts a new batch when the texture or the blend mode changes.
void useBatch(Renderer& renderer, Texture2D*& current, SDL_BlendMode& currentBlend, bool empty, Texture2D* texture,
              SDL_BlendMode blend) {
    if (!empty && (texture != current || blend != currentBlend)) renderer.flush();
    current = texture;
    currentBlend = blend;
}
}  // namespace

Renderer::Clip Renderer::pushClip(const Rect& box, const Size& design) {
    if (!m_sdl || design.width <= 0 || design.height <= 0) return Clip::None;
    // The box in output pixels (y down), through the projection, so a letterboxed design clips
    // where it is drawn.
    const SDL_Rect clip = toPixels(m_projection, box);

    flush();
    const bool hadClip = SDL_RenderIsClipEnabled(m_sdl);
    SDL_Rect previous{0, 0, 0, 0};
    if (hadClip) SDL_RenderGetClipRect(m_sdl, &previous);
    SDL_Rect effective = clip;
    if (hadClip && !SDL_IntersectRect(&clip, &previous, &effective)) return Clip::Empty;
    if (effective.w <= 0 || effective.h <= 0) return Clip::Empty;
    SDL_RenderSetClipRect(m_sdl, &effective);
    m_batch->savedClips.emplace_back(hadClip, previous);
    return Clip::Set;
}

void Renderer::popClip() {
    flush();
    if (m_batch->savedClips.empty()) return;
    const auto [hadClip, previous] = m_batch->savedClips.back();
    m_batch->savedClips.pop_back();
    SDL_RenderSetClipRect(m_sdl, hadClip ? &previous : nullptr);
}

void Renderer::drawTexturedQuad(Texture2D* texture, const Rect& texRect, const Size& size, const AffineTransform& world,
                                const Color4B& color, BlendMode blend, bool flipX, bool flipY) {
    if (!texture || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    float v0 = texRect.getMinY() / th, v1 = texRect.getMaxY() / th;  // v0 = top of the rect
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (blend == BlendMode::Alpha && color.a == 255 && texture->isOpaque()) mode = SDL_BLENDMODE_NONE;
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), texture, mode);
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    // local corners: bottom-left, bottom-right, top-right, top-left
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    m_batch->pushQuad(SDL_Vertex{{tl.x, tl.y}, c, {u0, v0}}, SDL_Vertex{{tr.x, tr.y}, c, {u1, v0}},
                      SDL_Vertex{{bl.x, bl.y}, c, {u0, v1}}, SDL_Vertex{{br.x, br.y}, c, {u1, v1}});
    m_triangles += 2;
}

void Renderer::drawSolidQuad(const Size& size, const AffineTransform& world, const Color4B& color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), nullptr,
             color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    m_batch->pushQuad(SDL_Vertex{{tl.x, tl.y}, c, {0, 0}}, SDL_Vertex{{tr.x, tr.y}, c, {0, 0}},
                      SDL_Vertex{{bl.x, bl.y}, c, {0, 0}}, SDL_Vertex{{br.x, br.y}, c, {0, 0}});
    m_triangles += 2;
}

void Renderer::drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t count,
                             const AffineTransform& world) {
    if (!vertices || count < 3) return;
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), texture,
             blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    AffineTransform t = m_projection * world;
    count -= count % 3;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = t.apply(v.pos);
        m_batch->indices.push_back(static_cast<int>(m_batch->vertices.size()));
        m_batch->vertices.push_back(
            SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    m_triangles += static_cast<unsigned>(count / 3);
}

}  // namespace kv
