/*
 * Keeps a picture as pixels in memory and makes the renderer's copy on first request. One such
 * copy exists at a time, tied to the renderer it was made for; asking with another renderer
 * replaces it. Pictures from a file drop their pixels after upload and reload them from the stored
 * path when needed, while those made from a surface keep them. A registry of live objects lets the
 * copies of one renderer be dropped together.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <set>

#include "engine/base/FileUtils.h"

namespace kv {
namespace {
std::set<Texture2D*>& liveTextures() {
    // Allocated once and never destroyed, so textures released during process exit can still
    // remove themselves.
    static std::set<Texture2D*>* live = new std::set<Texture2D*>();
    return *live;
}
}  // namespace

Texture2D::Texture2D() {
    static uint64_t serials = 0;
    m_serial = ++serials;
    liveTextures().insert(this);
}

// Has to run before the renderer is destroyed, because SDL frees a renderer's textures with it and
// m_texture would dangle. Pixels or path remain, so getSDLTexture can build a new copy.
void Texture2D::dropGPUCopiesFor(SDL_Renderer* renderer) {
    for (Texture2D* t : liveTextures()) {
        if (t->m_texture && t->m_textureOwner == renderer) {
            SDL_DestroyTexture(t->m_texture);
            t->m_texture = nullptr;
            t->m_textureOwner = nullptr;
        }
    }
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

// Takes ownership of the surface on success and failure alike; the caller must not free it.
Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            std::printf("[texture] cannot convert picture: %s\n", SDL_GetError());
            return nullptr;
        }
    }
    auto* t = new Texture2D();
    t->m_surface = rgba;
    t->m_width = rgba->w;
    t->m_height = rgba->h;
    // Opaque until one pixel has an alpha below 255, which ends both loops. RGBA32 stores bytes in
    // the order R, G, B, A, so alpha is at offset 3; rows are stepped by pitch because they may be
    // padded.
    t->m_opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && t->m_opaque; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                t->m_opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithFile(const std::string& file) {
    std::string full = FileUtils::shared().fullPathForFilename(file);
    if (full.empty()) {
        std::printf("[texture] picture not found: %s\n", file.c_str());
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(full.c_str());
    if (!surface) {
        std::printf("[texture] cannot load %s: %s\n", full.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture2D* t = createWithSurface(surface);
    // A non-empty path marks the pixels as reloadable, which is what lets getSDLTexture free them.
    if (t) t->m_path = full;
    return t;
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* renderer) {
    if (m_texture && m_textureOwner == renderer) return m_texture;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_textureOwner = renderer;
    if (!renderer) return nullptr;
    if (!m_surface && !m_path.empty()) {
        // The pixels were let go after the first upload; a new renderer reads the file again.
        if (SDL_Surface* loaded = IMG_Load(m_path.c_str())) {
            m_surface = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            // Conversion made a separate surface or failed with nullptr; the loaded one is
            // released in both cases.
            if (m_surface != loaded) SDL_FreeSurface(loaded);
        }
    }
    if (!m_surface) return nullptr;
    m_texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    // The surface is kept on failure, so the next call tries the upload again.
    if (!m_texture) {
        std::printf("[texture] cannot upload %s: %s\n", m_path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    if (!m_path.empty()) {
        // The renderer holds its own copy; a picture from a file keeps no second one here.
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    return m_texture;
}

}  // namespace kv
