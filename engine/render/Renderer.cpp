#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdio>

#include "engine/render/Texture2D.h"

namespace kv {

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl) { m_vertices.reserve(6 * 4096); }

Renderer::~Renderer() = default;

void Renderer::setViewport(const Size& design, int pixelsWide, int pixelsHigh) {
    setViewport(design, Rect(0, 0, static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)), pixelsWide, pixelsHigh);
}

void Renderer::setViewport(const Size& design, const Rect& viewport, int pixelsWide, int pixelsHigh) {
    // design (y up) -> pixels (y down) inside the viewport
    float sx = design.width > 0 ? viewport.size.width / design.width : 1;
    float sy = design.height > 0 ? viewport.size.height / design.height : 1;
    m_projection = AffineTransform(sx, 0, 0, -sy, viewport.origin.x, viewport.origin.y + viewport.size.height);
    m_viewport = SDL_Rect{static_cast<int>(std::lround(viewport.origin.x)), static_cast<int>(std::lround(viewport.origin.y)),
                          static_cast<int>(std::lround(viewport.size.width)), static_cast<int>(std::lround(viewport.size.height))};
    m_letterboxed = m_viewport.x > 0 || m_viewport.y > 0 || m_viewport.w < pixelsWide || m_viewport.h < pixelsHigh;
}

SDL_Rect Renderer::toPixels(const Rect& designBox) const {
    const Rect box = m_projection.apply(designBox);
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(box.getMinX()));
    r.y = static_cast<int>(std::floor(box.getMinY()));
    r.w = static_cast<int>(std::ceil(box.getMaxX())) - r.x;
    r.h = static_cast<int>(std::ceil(box.getMaxY())) - r.y;
    return r;
}

void Renderer::beginFrame(const Color4B& clear) {
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_drawCalls = 0;
    m_triangles = 0;
    // The whole output, whatever size the window has just taken.
    SDL_RenderSetViewport(m_sdl, nullptr);
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_sdl);
    // Nothing is drawn over the bars of a letterboxed design.
    if (m_letterboxed) SDL_RenderSetClipRect(m_sdl, &m_viewport);
}

void Renderer::flush() {
    if (m_vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    SDL_BlendMode mode = m_batchBlend;
    if (m_batchTexture) {
        tex = m_batchTexture->getSDLTexture(m_sdl);
        if (tex) SDL_SetTextureBlendMode(tex, mode);
    }
    if (m_batchTexture && !tex) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(m_sdl, mode);
    if (SDL_RenderGeometry(m_sdl, tex, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size())) != 0) {
        static bool reported = false;
        if (!reported) std::printf("[render] RenderGeometry failed: %s\n", SDL_GetError());
        reported = true;
    }
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::pushQuad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& bl, const SDL_Vertex& br) {
    // Two triangles sharing the tl-br diagonal by index, so the software renderer can recognise
    // axis-aligned rectangles and copy them instead of rasterising triangles.
    int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back(tl);
    m_vertices.push_back(tr);
    m_vertices.push_back(bl);
    m_vertices.push_back(br);
    const int idx[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
    m_indices.insert(m_indices.end(), idx, idx + 6);
    m_triangles += 2;
}

void Renderer::batch(Texture2D* texture, SDL_BlendMode blend) {
    if (!m_vertices.empty() && (texture != m_batchTexture || blend != m_batchBlend)) flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
}

void Renderer::drawTexturedQuad(Texture2D* texture, const Rect& texRect, const Size& size,
                                const AffineTransform& world, const Color4B& color, BlendMode blend, bool flipX,
                                bool flipY) {
    if (!texture || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    float v0 = texRect.getMinY() / th, v1 = texRect.getMaxY() / th;  // v0 = top of the rect
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (blend == BlendMode::Alpha && color.a == 255 && texture->isOpaque()) mode = SDL_BLENDMODE_NONE;
    batch(texture, mode);
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    // local corners: bottom-left, bottom-right, top-right, top-left
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    pushQuad(SDL_Vertex{{tl.x, tl.y}, c, {u0, v0}}, SDL_Vertex{{tr.x, tr.y}, c, {u1, v0}},
             SDL_Vertex{{bl.x, bl.y}, c, {u0, v1}}, SDL_Vertex{{br.x, br.y}, c, {u1, v1}});
}

void Renderer::drawSolidQuad(const Size& size, const AffineTransform& world, const Color4B& color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    batch(nullptr, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    pushQuad(SDL_Vertex{{tl.x, tl.y}, c, {0, 0}}, SDL_Vertex{{tr.x, tr.y}, c, {0, 0}},
             SDL_Vertex{{bl.x, bl.y}, c, {0, 0}}, SDL_Vertex{{br.x, br.y}, c, {0, 0}});
}

void Renderer::drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t count,
                             const AffineTransform& world) {
    if (!vertices || count < 3) return;
    batch(texture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    AffineTransform t = m_projection * world;
    count -= count % 3;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = t.apply(v.pos);
        m_indices.push_back(static_cast<int>(m_vertices.size()));
        m_vertices.push_back(SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    m_triangles += static_cast<unsigned>(count / 3);
}

} // namespace kv
