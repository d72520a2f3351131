/*
 * Reads pixels and PNG files from the surface that capture() hands over, freeing it afterwards,
 * and takes down an engine renderer together with its SDL renderer.
 */
#include "engine/platform/Backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace kv {

Color4B Backend::pixelAt(int x, int y) {
    SDL_Surface* s = capture();
    Color4B out(0, 0, 0, 0);
    if (!s) return out;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        // In RGBA32 the bytes lie in memory as R, G, B, A on any machine. Rows are stepped by
        // pitch, which can be larger than w * 4.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            out = Color4B(p[0], p[1], p[2], p[3]);
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(s);
    return out;
}

void Backend::destroyRenderer(Renderer*& renderer, SDL_Renderer*& sdlRenderer) {
    delete renderer;
    renderer = nullptr;
    if (sdlRenderer) {
        // SDL frees a renderer's textures along with it, so the copies are dropped while they are
        // still valid.
        Texture2D::dropGPUCopiesFor(sdlRenderer);
        SDL_DestroyRenderer(sdlRenderer);
    }
    sdlRenderer = nullptr;
}

bool Backend::saveScreenshot(const std::string& path) {
    SDL_Surface* s = capture();
    if (!s) {
        std::printf("[screenshot] cannot read the frame: %s\n", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::printf("[screenshot] cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace kv
