#pragma once
// Pictures loaded once and shared by file.
#include <functional>
#include <map>
#include <string>

namespace kv {

class Texture2D;

/// Pictures loaded once and shared, keyed by the file they come from. Retains what it caches. addImageAsync
/// decodes on a worker thread and calls `done` on the main thread (through MainThreadQueue).
/// A missing or unreadable picture: one diagnostic line and nullptr. Main thread only (except
/// the decoding inside addImageAsync).
class TextureCache {
public:
    static TextureCache& shared();

    /// The picture of `file` (a plain name is looked up through FileUtils).
    Texture2D* addImage(const std::string& file);
    /// Loads in the background; `done(texture or nullptr)` runs on the main thread.
    void addImageAsync(const std::string& file, std::function<void(Texture2D*)> done);
    /// The cached picture for `file`, nullptr when not loaded.
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    /// Number of cached pictures.
    size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    static std::string keyFor(const std::string& file);
    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace kv
