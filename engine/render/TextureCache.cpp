/*
 * Keeps one retained texture per resolved picture path and hands out pointers the caller does not
 * own. A direct request looks in the map, then loads and stores. A background request decodes on a
 * detached thread and posts the result to the main-thread queue, where the texture is made and
 * stored, so the worker itself never touches the map.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Texture2D.h"

namespace kv {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();  // textures may be released after main
    return *cache;
}

std::string TextureCache::keyFor(const std::string& file) {
    // One entry per picture file, however its name was spelled.
    std::string full = FileUtils::shared().fullPathForFilename(file);
    // An unresolved name becomes its own key.
    return full.empty() ? file : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    const std::string key = keyFor(file);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    Texture2D* t = Texture2D::createWithFile(file);
    if (!t) return nullptr;
    // The new texture is autoreleased; without this reference the next pool drain would leave a
    // dangling pointer in the map.
    t->retain();
    m_textures[key] = t;
    return t;
}

void TextureCache::addImageAsync(const std::string& file, std::function<void(Texture2D*)> done) {
    if (Texture2D* cached = getTextureForKey(file)) {
        // Keeps the texture alive until the callback has run, even if the cache drops it in
        // between.
        cached->retain();
        MainThreadQueue::shared().post([cached, done]() {
            if (done) done(cached);
            cached->release();
        });
        return;
    }
    std::string full = FileUtils::shared().fullPathForFilename(file);
    std::thread([file, full, done]() {
        SDL_Surface* surface = full.empty() ? nullptr : IMG_Load(full.c_str());
        MainThreadQueue::shared().post([file, full, surface, done]() {
            TextureCache& cache = TextureCache::shared();
            // Another request for the same file may have finished during the decoding; then its
            // texture is used and this surface is freed.
            Texture2D* t = cache.getTextureForKey(file);
            if (!t) {
                if (!surface) {
                    std::printf("[texture] cannot load %s\n", file.c_str());
                } else {
                    t = Texture2D::createWithSurface(surface);
                    if (t) {
                        t->setPath(full);
                        t->retain();
                        cache.m_textures[keyFor(file)] = t;
                    }
                }
            } else if (surface) {
                SDL_FreeSurface(surface);
            }
            if (done) done(t);
        });
        // The decoder thread ends here; free SDL's per-thread error buffer with it.
        SDL_TLSCleanup();
    }).detach();
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = m_textures.find(keyFor(file));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = m_textures.find(keyFor(file));
    if (it == m_textures.end()) return;
    Texture2D* t = it->second;
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> old;
    // Emptied first, so code run by a release sees no entry that is being dropped.
    old.swap(m_textures);
    for (auto& kv : old) kv.second->release();
}

}  // namespace kv
