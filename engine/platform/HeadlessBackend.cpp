#include "engine/platform/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

#include "engine/platform/DesktopWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kv {

HeadlessBackend::~HeadlessBackend() { shutdown(); }

bool HeadlessBackend::init(int width, int height) {
    // No video subsystem is needed: the software renderer draws straight into a surface.
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) {
        std::printf("[headless] cannot create a %dx%d surface: %s\n", width, height, SDL_GetError());
        return false;
    }
    m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdlRenderer) {
        std::printf("[headless] cannot create the software renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
        return false;
    }
    m_renderer = new Renderer(m_sdlRenderer);
    Director* d = Director::getInstance();
    d->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    m_renderer->setViewport(d->getWinSize(), width, height);
    return true;
}

void HeadlessBackend::shutdown() {
    destroyRenderer(m_renderer, m_sdlRenderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

bool HeadlessBackend::pollEvents() {
    // Keep the viewport in step with a design size set by the game after start-up.
    if (m_renderer && m_surface)
        m_renderer->setViewport(Director::getInstance()->getWinSize(), m_surface->w, m_surface->h);
    // No window to change: a size or full-screen request counts as done at once.
    WindowState wanted;
    if (DesktopWindow::shared().takeRequest(wanted)) DesktopWindow::shared().report(wanted);
    return true;
}

SDL_Surface* HeadlessBackend::capture() {
    if (!m_surface) return nullptr;
    Director* d = Director::getInstance();
    if (!d->isFrameDrawn()) d->drawScene();  // frames may have run without drawing
    return SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_RGBA32, 0);
}

}  // namespace kv
