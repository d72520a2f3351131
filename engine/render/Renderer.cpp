/*
 * Turns quads and triangles in design units into SDL geometry in output pixels, in one of two
 * ways. Drawn directly, vertices gather in a batch that flush sends whenever the texture, blend
 * mode or clip changes. Retained, each shape is recorded with its bounds and a hash; endFrame
 * compares the hashes with those of the last frame drawn, and replay draws only the areas that
 * differ. A frame runs from beginFrame through the draw and clip calls to endFrame, with
 * setViewport called before it, since vertices are projected as soon as they are drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Texture2D.h"

namespace kv {

// The state behind both ways of drawing. vertices and indices serve direct drawing and, in
// retained mode, the batches that replay builds; the members from retained down belong to retained
// drawing.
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

    // Retained drawing: the frame is kept as a list of primitives (a quad or a triangle each)
    // and compared with the last frame drawn; only the tiles where they differ are drawn again.
    struct Prim {
        Texture2D* texture;  // alive until the end of the frame that recorded it
        SDL_BlendMode blend;
        int clip;  // index into clips, -1 for none
        SDL_Rect bounds;
        uint32_t first;  // into primVertices
        uint8_t count;   // 4: a quad (tl, tr, bl, br), 3: a triangle
        uint64_t hash;
    };
    bool retained = false;
    bool partialAllowed = false;  // the target keeps its pixels between frames (software renderer)
    bool fullNext = true;         // the next frame is drawn whole (first frame, new size, exposure)
    bool changed = true;          // the last frame drew anything
    Color4B clear;
    int outW = 0, outH = 0;
    std::vector<Prim> prims;
    std::vector<SDL_Vertex> primVertices;
    // Clip rectangles of this frame in output pixels, each already cut to the one around it, so a
    // primitive needs a single index.
    std::vector<SDL_Rect> clips;
    // The values of currentClip to go back to, -1 included.
    std::vector<int> clipStack;
    int currentClip = -1;
    // Only hashes and bounds, in drawing order: enough to compare and to mark what has gone,
    // without holding on to textures.
    std::vector<std::pair<uint64_t, SDL_Rect>> previous;  // the last frame drawn
    // One byte per tile, row after row; 1 means that something in the tile changed.
    std::vector<uint8_t> tiles;
    unsigned lastDirtyPixels = 0;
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
    // An empty design falls back to a scale of 1 instead of dividing by zero.
    float sy = design.height > 0 ? viewport.size.height / design.height : 1;
    // The negative scale turns y over, and the offset puts design y 0 at the viewport's bottom
    // edge. A 480 x 800 design in a 960 x 1600 viewport at (100, 0) has scale 2: point (0, 0)
    // lands on pixel (100, 1600) and (0, 800) on (100, 0).
    m_projection = AffineTransform(sx, 0, 0, -sy, viewport.origin.x, viewport.origin.y + viewport.size.height);
    SDL_Rect& m_viewport = m_batch->viewport;
    m_viewport = SDL_Rect{
        static_cast<int>(std::lround(viewport.origin.x)), static_cast<int>(std::lround(viewport.origin.y)),
        static_cast<int>(std::lround(viewport.size.width)), static_cast<int>(std::lround(viewport.size.height))};
    m_batch->letterboxed =
        m_viewport.x > 0 || m_viewport.y > 0 || m_viewport.w < pixelsWide || m_viewport.h < pixelsHigh;
    // At a new output size the old pixels and the tile grid no longer match, so the next frame
    // cannot build on the last one.
    if (m_batch->outW != pixelsWide || m_batch->outH != pixelsHigh) m_batch->fullNext = true;
    m_batch->outW = pixelsWide;
    m_batch->outH = pixelsHigh;
}

// Switching the mode forgets the last frame, so the next retained frame is drawn whole whatever
// was on the target.
void Renderer::setRetained(bool retained) {
    m_batch->retained = retained;
    m_batch->fullNext = true;
    m_batch->previous.clear();
    SDL_RendererInfo info;
    // Drawing only parts relies on the old pixels still being there. A graphics renderer may lose
    // them when it presents, so it redraws everything whenever anything changed and gains only on
    // unchanged frames.
    m_batch->partialAllowed = retained && m_sdl && SDL_GetRendererInfo(m_sdl, &info) == 0 && info.name &&
                              std::strcmp(info.name, "software") == 0;
}

bool Renderer::isRetained() const { return m_batch->retained; }

// For when the target's pixels are lost: the same primitives would otherwise count as unchanged
// and nothing would be drawn.
void Renderer::invalidate() { m_batch->fullNext = true; }

// Without retained drawing every frame is drawn, so it always counts as changed.
bool Renderer::lastFrameChanged() const { return !m_batch->retained || m_batch->changed; }

unsigned Renderer::lastDirtyPixels() const { return m_batch->lastDirtyPixels; }

namespace {
// A box in design units as output pixels (y down), rounded outwards.
SDL_Rect toPixels(const AffineTransform& projection, const Rect& designBox) {
    const Rect box = projection.apply(designBox);
    SDL_Rect r;
    // An x range of 10.3 to 20.2 gives x 10 and w 11, so pixels cut by the box's edge stay inside
    // the clip.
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
    if (m_batch->retained) {
        // Nothing reaches the target until endFrame knows what changed.
        m_batch->clear = clear;
        m_batch->prims.clear();
        m_batch->primVertices.clear();
        m_batch->clips.clear();
        m_batch->clipStack.clear();
        m_batch->currentClip = -1;
        return;
    }
    // The whole output, whatever size the window has just taken.
    SDL_RenderSetViewport(m_sdl, nullptr);
    // Lifts the clip that a letterboxed frame leaves set; it would otherwise still hold after the
    // bars have gone.
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_sdl);
    // Nothing is drawn over the bars of a letterboxed design.
    if (m_batch->letterboxed) SDL_RenderSetClipRect(m_sdl, &m_batch->viewport);
}

// Sends the gathered vertices in one draw call and empties the batch. Anything that changes the
// clip or the batch's texture or blend mode has to call this first, because SDL applies the state
// in force at the time of the call.
void Renderer::flush() {
    std::vector<SDL_Vertex>& vertices = m_batch->vertices;
    std::vector<int>& indices = m_batch->indices;
    if (vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    SDL_BlendMode mode = m_batch->blend;
    if (m_batch->texture) {
        tex = m_batch->texture->getSDLTexture(m_sdl);
        // Textured geometry takes its blend mode from the texture, plain geometry from the
        // renderer's draw mode, so both are set.
        if (tex) SDL_SetTextureBlendMode(tex, mode);
    }
    // A texture that yields no SDL texture drops its shapes; sent with a null texture they would
    // show as plain coloured areas.
    if (m_batch->texture && !tex) {
        vertices.clear();
        indices.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(m_sdl, mode);
    if (SDL_RenderGeometry(m_sdl, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        // Reported once per run of the program, not once per failing batch.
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
    // The triangles are tl-tr-br and tl-br-bl: with base 8 the indices are 8, 9, 11 and 8, 11, 10.
    const int idx[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
    indices.insert(indices.end(), idx, idx + 6);
}

namespace {
// Starts a new batch when the texture or the blend mode changes.
void useBatch(Renderer& renderer, Texture2D*& current, SDL_BlendMode& currentBlend, bool empty, Texture2D* texture,
              SDL_BlendMode blend) {
    // The flush must come before the assignments: current and currentBlend refer to the batch's
    // own fields, which flush reads to draw the old shapes.
    if (!empty && (texture != current || blend != currentBlend)) renderer.flush();
    current = texture;
    currentBlend = blend;
}
}  // namespace

// Limits drawing to box, cut to the clip already in force. Only Clip::Set saves something for
// popClip to undo; after None or Empty a popClip would remove an outer clip instead.
Renderer::Clip Renderer::pushClip(const Rect& box, const Size& design) {
    if (!m_sdl || design.width <= 0 || design.height <= 0) return Clip::None;
    // The box in output pixels (y down), through the projection, so a letterboxed design clips
    // where it is drawn.
    const SDL_Rect clip = toPixels(m_projection, box);

    // Retained drawing touches no SDL state here: the clip is stored and its index goes into each
    // primitive. The letterbox viewport is left out, because replay applies it.
    if (m_batch->retained) {
        SDL_Rect effective = clip;
        // An outer clip of 100 x 100 at (0, 0) and a box of 50 x 50 at (80, 80) leave 20 x 20 at
        // (80, 80); with no overlap nothing inside could show.
        if (m_batch->currentClip >= 0 &&
            !SDL_IntersectRect(&clip, &m_batch->clips[size_t(m_batch->currentClip)], &effective))
            return Clip::Empty;
        if (effective.w <= 0 || effective.h <= 0) return Clip::Empty;
        m_batch->clipStack.push_back(m_batch->currentClip);
        m_batch->clips.push_back(effective);
        m_batch->currentClip = int(m_batch->clips.size()) - 1;
        return Clip::Set;
    }
    // Shapes drawn so far must go out under the old clip.
    flush();
    // The clip in force may be the letterbox viewport from beginFrame, so saving it lets popClip
    // bring it back.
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

// Goes back to the clip before the last pushClip that returned Set; with nothing saved, the clip
// stays as it is.
void Renderer::popClip() {
    if (m_batch->retained) {
        if (m_batch->clipStack.empty()) return;
        m_batch->currentClip = m_batch->clipStack.back();
        m_batch->clipStack.pop_back();
        return;
    }
    // Shapes drawn inside the clip go out while it still holds.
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
    // texRect is in texture pixels and SDL wants fractions: in a texture 256 pixels wide, a
    // rectangle from 64 to 128 gives 0.25 to 0.5.
    float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    float v0 = texRect.getMinY() / th, v1 = texRect.getMaxY() / th;  // v0 = top of the rect
    // Swapping the texture edges mirrors the picture while the corners stay in place.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Where neither the colour nor the texture lets anything through, blending would give the
    // source itself, so a plain copy does the same for less work.
    if (blend == BlendMode::Alpha && color.a == 255 && texture->isOpaque()) mode = SDL_BLENDMODE_NONE;
    // Maps local points straight to output pixels: world first, then the projection.
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    // local corners: bottom-left, bottom-right, top-right, top-left
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    const SDL_Vertex quad[4] = {SDL_Vertex{{tl.x, tl.y}, c, {u0, v0}}, SDL_Vertex{{tr.x, tr.y}, c, {u1, v0}},
                                SDL_Vertex{{bl.x, bl.y}, c, {u0, v1}}, SDL_Vertex{{br.x, br.y}, c, {u1, v1}}};
    // Counted as asked for, even if record then drops the quad because its clip hides it.
    m_triangles += 2;
    if (m_batch->retained) {
        record(texture, mode, quad, 4);
        return;
    }
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), texture, mode);
    m_batch->pushQuad(quad[0], quad[1], quad[2], quad[3]);
}

// The same path as a textured quad, with no texture and zero texture coordinates; a fully opaque
// colour is copied instead of blended.
void Renderer::drawSolidQuad(const Size& size, const AffineTransform& world, const Color4B& color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    AffineTransform t = m_projection * world;
    SDL_Color c{color.r, color.g, color.b, color.a};
    Vec2 bl = t.apply(Vec2(0, 0)), br = t.apply(Vec2(size.width, 0));
    Vec2 tr = t.apply(Vec2(size.width, size.height)), tl = t.apply(Vec2(0, size.height));
    const SDL_Vertex quad[4] = {SDL_Vertex{{tl.x, tl.y}, c, {0, 0}}, SDL_Vertex{{tr.x, tr.y}, c, {0, 0}},
                                SDL_Vertex{{bl.x, bl.y}, c, {0, 0}}, SDL_Vertex{{br.x, br.y}, c, {0, 0}}};
    m_triangles += 2;
    if (m_batch->retained) {
        record(nullptr, mode, quad, 4);
        return;
    }
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), nullptr, mode);
    m_batch->pushQuad(quad[0], quad[1], quad[2], quad[3]);
}

// Each three vertices form a triangle, with texture coordinates passed on as they are, so already
// as fractions of the texture.
void Renderer::drawTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t count,
                             const AffineTransform& world) {
    if (!vertices || count < 3) return;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    AffineTransform t = m_projection * world;
    // Leftover vertices are dropped: 7 become 6, which makes two triangles.
    count -= count % 3;
    if (m_batch->retained) {
        // Each triangle is recorded on its own, so a change in one marks only its own bounds for
        // redrawing, not the whole mesh.
        for (size_t i = 0; i + 3 <= count; i += 3) {
            SDL_Vertex tri[3];
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = vertices[i + size_t(k)];
                const Vec2 p = t.apply(v.pos);
                tri[k] = SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
            }
            record(texture, mode, tri, 3);
        }
        m_triangles += static_cast<unsigned>(count / 3);
        return;
    }
    useBatch(*this, m_batch->texture, m_batch->blend, m_batch->vertices.empty(), texture, mode);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = t.apply(v.pos);
        m_batch->indices.push_back(static_cast<int>(m_batch->vertices.size()));
        m_batch->vertices.push_back(
            SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    m_triangles += static_cast<unsigned>(count / 3);
}

// Retained drawing

namespace {

// Side of a tile in output pixels, the unit in which changes are tracked.
constexpr int kTile = 16;

// Mixes n bytes into h, one XOR and one multiplication per byte. Passing the result back in as h
// chains several values into one hash.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Rectangles that only share an edge do not overlap: x 0 to 16 and x 16 to 32 have no pixel in
// common.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Stores one shape of 3 or 4 projected vertices for endFrame. Its hash covers all that decides its
// look, so equal hashes in two frames are taken to mean the same pixels from that shape.
void Renderer::record(Texture2D* texture, int blend, const SDL_Vertex* v, int count) {
    Batch& b = *m_batch;
    Batch::Prim prim;
    prim.texture = texture;
    prim.blend = static_cast<SDL_BlendMode>(blend);
    prim.clip = b.currentClip;
    // Taken before the vertices are appended at the end, so it is the index of this shape's first
    // one.
    prim.first = uint32_t(b.primVertices.size());
    prim.count = uint8_t(count);
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // A pixel of margin for filtering at the edges.
    prim.bounds.x = int(std::floor(x0)) - 1;
    prim.bounds.y = int(std::floor(y0)) - 1;
    prim.bounds.w = int(std::ceil(x1)) + 1 - prim.bounds.x;
    prim.bounds.h = int(std::ceil(y1)) + 1 - prim.bounds.y;
    if (prim.clip >= 0) {
        SDL_Rect inside;
        // Returning before anything is stored means that a shape moving wholly outside its clip
        // causes no redraw.
        if (!SDL_IntersectRect(&prim.bounds, &b.clips[size_t(prim.clip)], &inside)) return;  // clipped away
        prim.bounds = inside;
    }
    uint64_t h = 1469598103934665603ull;
    // The serial stands for the texture because an address can be used again by another one; 0
    // stands for no texture.
    const uint64_t serial = texture ? texture->getSerial() : 0;
    h = fnv(h, &serial, sizeof serial);
    h = fnv(h, &blend, sizeof blend);
    // The rectangle is hashed, not its index, which would shift whenever an earlier clip is added
    // or removed and make unchanged shapes look new.
    if (prim.clip >= 0) h = fnv(h, &b.clips[size_t(prim.clip)], sizeof(SDL_Rect));
    h = fnv(h, v, sizeof(SDL_Vertex) * size_t(count));
    prim.hash = h;
    b.primVertices.insert(b.primVertices.end(), v, v + count);
    b.prims.push_back(prim);
}

// Returns false when nothing was sent to the target, which then still shows the last frame drawn.
// In retained mode this is where the drawing happens: find the changed tiles, join them into
// rectangles, replay each, and remember this frame for the next comparison.
bool Renderer::endFrame() {
    if (!m_batch->retained) {
        flush();
        return true;
    }
    Batch& b = *m_batch;
    const int w = b.outW, h = b.outH;
    b.changed = false;
    b.lastDirtyPixels = 0;
    if (w <= 0 || h <= 0) return false;
    // Rounded up so that a partial tile at the edge counts: 500 pixels need 32 tiles, the last one
    // 4 pixels wide.
    const int gw = (w + kTile - 1) / kTile, gh = (h + kTile - 1) / kTile;
    bool full = b.fullNext || !b.partialAllowed;
    std::vector<SDL_Rect> areas;
    if (!b.fullNext) {
        // What differs from the last frame drawn: primitives gone, and primitives new or moved.
        std::unordered_map<uint64_t, int> before;
        before.reserve(b.previous.size() * 2);
        // Counted, not just noted, because identical shapes may be drawn several times: three
        // before and two now leave one that has gone.
        for (const auto& p : b.previous) ++before[p.first];
        b.tiles.assign(size_t(gw) * size_t(gh), 0);
        bool any = false;
        auto mark = [&](const SDL_Rect& r) {
            // Clamped to the grid, so bounds that reach past the output mark only tiles that
            // exist.
            const int tx0 = std::max(0, r.x / kTile), ty0 = std::max(0, r.y / kTile);
            // The last pixel is x + w - 1: bounds at x 9 with w 12 end at pixel 20 and so mark
            // tiles 0 and 1.
            const int tx1 = std::min(gw - 1, (r.x + r.w - 1) / kTile), ty1 = std::min(gh - 1, (r.y + r.h - 1) / kTile);
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx) b.tiles[size_t(ty) * size_t(gw) + size_t(tx)] = 1;
            any = any || (tx0 <= tx1 && ty0 <= ty1);
        };
        for (const Batch::Prim& p : b.prims) {
            // Each shape uses up one equal shape of the last frame; one that finds none left is
            // new or has moved, and its new place is marked.
            auto it = before.find(p.hash);
            if (it != before.end() && it->second > 0)
                --it->second;
            else
                mark(p.bounds);
        }
        for (const auto& p : b.previous) {
            // Always found, because every hash in previous was entered above. A count still above
            // zero is a shape that has gone, and its old place must be drawn again without it.
            auto it = before.find(p.first);
            if (it->second > 0) {
                --it->second;
                mark(p.second);
            }
        }
        if (!any) {
            // The same primitives: unchanged unless their order moved (one now drawn over another).
            bool same = b.prims.size() == b.previous.size();
            // Shapes A, B against B, A pass the counting above but differ here.
            for (size_t i = 0; same && i < b.prims.size(); ++i) same = b.prims[i].hash == b.previous[i].first;
            if (same) return false;
            // No tile tells where the order matters, so everything is drawn again.
            full = true;
        }
        if (!full) {
            // The dirty tiles as rectangles: runs along each row, merged down while they line up.
            std::vector<SDL_Rect> open;
            // Counts tiles for the choice below: a 480 x 800 output has 1500, so 751 dirty ones
            // lead to a whole drawing.
            unsigned dirty = 0;
            for (int ty = 0; ty < gh; ++ty) {
                std::vector<SDL_Rect> row;
                for (int tx = 0; tx < gw;) {
                    if (!b.tiles[size_t(ty) * size_t(gw) + size_t(tx)]) {
                        ++tx;
                        continue;
                    }
                    int end = tx;
                    while (end < gw && b.tiles[size_t(ty) * size_t(gw) + size_t(end)]) ++end;
                    // Still in tile units: x, row, length of the run and a height of 1.
                    row.push_back(SDL_Rect{tx, ty, end - tx, 1});
                    dirty += unsigned(end - tx);
                    tx = end;
                }
                std::vector<SDL_Rect> next;
                for (SDL_Rect& r : row) {
                    // A run continues a rectangle that ends just above it with the same left edge
                    // and width. Tiles 2 to 4 dirty in rows 5 and 6 become one rectangle at (2,
                    // 5), 3 wide and 2 high.
                    auto match = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) {
                        return o.x == r.x && o.w == r.w && o.y + o.h == ty;
                    });
                    if (match != open.end()) {
                        r = *match;
                        ++r.h;
                        // Taken out because it lives on in next; what stays in open has no
                        // continuation and is finished.
                        open.erase(match);
                    }
                    next.push_back(r);
                }
                areas.insert(areas.end(), open.begin(), open.end());
                open = next;
            }
            areas.insert(areas.end(), open.begin(), open.end());
            // Past half the screen one whole drawing costs less than many pieces.
            if (dirty * 2 > unsigned(gw * gh)) full = true;
            for (SDL_Rect& r : areas) {
                // From tiles to pixels: (2, 5, 3, 2) becomes (32, 80, 48, 32). The two lines below
                // trim the last column and row to the output.
                r = SDL_Rect{r.x * kTile, r.y * kTile, r.w * kTile, r.h * kTile};
                r.w = std::min(r.w, w - r.x);
                r.h = std::min(r.h, h - r.y);
            }
        }
    }
    // Replaces any pieces found above by the whole output.
    if (full) areas.assign(1, SDL_Rect{0, 0, w, h});
    for (const SDL_Rect& area : areas) {
        replay(area, full);
        // The areas never overlap, so the sum counts no pixel twice.
        b.lastDirtyPixels += unsigned(area.w * area.h);
    }
    b.previous.clear();
    b.previous.reserve(b.prims.size());
    // The order is kept, since the next frame's check for reordered shapes compares position by
    // position.
    for (const Batch::Prim& p : b.prims) b.previous.emplace_back(p.hash, p.bounds);
    b.fullNext = false;
    b.changed = true;
    return true;
}

// Clears one area and draws the recorded shapes that touch it, in their original order, so that
// overlapping and blended shapes come out as in a whole drawing. Shapes reaching beyond the area
// are cut by the clip, which leaves the pixels around it alone.
void Renderer::replay(const SDL_Rect& area, bool whole) {
    Batch& b = *m_batch;
    // With blending off, the clear colour replaces the old pixels instead of mixing with them.
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, b.clear.r, b.clear.g, b.clear.b, b.clear.a);
    SDL_RenderSetViewport(m_sdl, nullptr);
    if (whole) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        SDL_RenderClear(m_sdl);
    } else {
        SDL_RenderSetClipRect(m_sdl, &area);
        // SDL_RenderClear ignores the clip and would wipe the whole target, so a part is cleared
        // by filling its rectangle.
        SDL_RenderFillRect(m_sdl, &area);
    }
    // Nothing is drawn over the bars of a letterboxed design.
    SDL_Rect base = area;
    // An area that lies wholly in the bars is finished once it is cleared.
    if (b.letterboxed && !SDL_IntersectRect(&area, &b.viewport, &base)) return;
    std::vector<SDL_Vertex>& vertices = b.vertices;
    std::vector<int>& indices = b.indices;
    vertices.clear();
    indices.clear();
    Texture2D* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // Matches no recorded clip, as those are -1 or an index.
    int clip = -2;
    auto send = [&]() {
        if (vertices.empty()) return;
        SDL_Rect r = base;
        // Without a common pixel the rectangle becomes empty, and the batch is dropped below
        // without a draw call.
        if (clip >= 0 && !SDL_IntersectRect(&base, &b.clips[size_t(clip)], &r)) r = SDL_Rect{0, 0, 0, 0};
        if (r.w > 0 && r.h > 0) {
            SDL_RenderSetClipRect(m_sdl, &r);
            SDL_Texture* tex = texture ? texture->getSDLTexture(m_sdl) : nullptr;
            // As in flush, shapes whose texture cannot be had are left out, not drawn as plain
            // colour.
            if (!texture || tex) {
                if (tex) SDL_SetTextureBlendMode(tex, blend);
                SDL_SetRenderDrawBlendMode(m_sdl, blend);
                SDL_RenderGeometry(m_sdl, tex, vertices.data(), int(vertices.size()), indices.data(),
                                   int(indices.size()));
                ++m_drawCalls;
            }
        }
        vertices.clear();
        indices.clear();
    };
    for (const Batch::Prim& p : b.prims) {
        if (!overlaps(p.bounds, base)) continue;
        // Must come before the three assignments below, because send reads texture, blend and clip
        // by reference and they still describe the gathered shapes.
        if (!vertices.empty() && (p.texture != texture || p.blend != blend || p.clip != clip)) send();
        texture = p.texture;
        blend = p.blend;
        clip = p.clip;
        // Indices count from the start of the current batch, not from primVertices, so each shape
        // is numbered from where its copy begins.
        const int at = int(vertices.size());
        vertices.insert(vertices.end(), b.primVertices.begin() + p.first, b.primVertices.begin() + p.first + p.count);
        if (p.count == 4) {
            const int idx[6] = {at, at + 1, at + 3, at, at + 3, at + 2};
            indices.insert(indices.end(), idx, idx + 6);
        } else {
            for (int k = 0; k < 3; ++k) indices.push_back(at + k);
        }
    }
    // The last batch has no following shape to trigger its sending.
    send();
}

}  // namespace kv
