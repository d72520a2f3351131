#pragma once
// A picture and its copy for the renderer.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace kv {

/// A picture plus its copy for the current SDL renderer (GPU memory where the renderer has it),
/// made on first draw. A picture loaded from a file lets its own pixels go once uploaded (and
/// reads the file again should another renderer ask for it); a generated one (labels) keeps
/// them. Owns both. Sizes in pixels (= design units: pictures are drawn 1:1).
class Texture2D : public Ref {
public:
    ~Texture2D() override;
    /// A new autoreleased texture taking ownership of `surface` (converted to RGBA32);
    /// nullptr when `surface` is nullptr.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    /// Loads a picture file (through FileUtils); nullptr + diagnostic when it cannot.
    static Texture2D* createWithFile(const std::string& file);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    /// True when every pixel is fully opaque (such pictures are copied without blending).
    bool isOpaque() const { return m_opaque; }
    /// The RGBA32 pixels; nullptr for a picture from a file once it was uploaded.
    SDL_Surface* getSurface() const { return m_surface; }
    /// The GPU copy for `renderer`, created (or re-created for a new renderer) on demand.
    SDL_Texture* getSDLTexture(SDL_Renderer* renderer);
    /// A number no other texture of this run has had: tells a new texture from an old one that
    /// happened to live at the same address.
    uint64_t getSerial() const { return m_serial; }
    /// Where the picture came from ("" for generated ones).
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    /// Frees every texture's GPU copy made for `renderer`; backends call it before destroying it.
    static void dropGPUCopiesFor(SDL_Renderer* renderer);

private:
    Texture2D();
    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureOwner = nullptr;
    int m_width = 0, m_height = 0;
    bool m_opaque = false;
    std::string m_path;
    uint64_t m_serial = 0;
};

}  // namespace kv
