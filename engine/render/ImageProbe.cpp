/*
 * Recognises PNG, JPEG and GIF files from their first bytes and checks them in steps of rising
 * cost. readHeader tries the three parsers in turn on one open file, fits compares the announced
 * size with the limits, looksComplete adds a look at the last bytes, and decodes finally runs the
 * real decoder. A parser that meets something unexpected returns a header whose format is still
 * None, which the later steps refuse.
 */
#include "engine/render/ImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kv {
namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The last chunk of every PNG: length 0, "IEND", and its CRC.
const unsigned char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would overflow an
// int. Bytes 00 00 01 2C give 300.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// Closes the file when the scope ends.
struct File {
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f) std::fclose(f);
    }
    bool read(unsigned char* out, size_t n) { return f && std::fread(out, 1, n, f) == n; }
    FILE* f;
};

ImageProbe::Header pngHeader(File& file) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    unsigned char head[24];
    ImageProbe::Header h;
    if (!file.read(head, sizeof head) || std::memcmp(head, kPngSignature, 8) != 0) return h;
    if (be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return h;
    const uint32_t w = be32(head + 16), hgt = be32(head + 20);
    // The upper bound keeps both sizes within int for the casts below.
    if (w == 0 || hgt == 0 || w > 0x7FFFFFFF || hgt > 0x7FFFFFFF) return h;
    h.format = ImageProbe::Format::Png;
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(hgt);
    return h;
}

bool isStartOfFrame(int marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

ImageProbe::Header jpegHeader(File& file) {
    ImageProbe::Header h;
    unsigned char b[2];
    if (!file.read(b, 2) || b[0] != 0xFF || b[1] != 0xD8) return h;
    // Walk the segments up to the first start-of-frame; the picture data (SOS) must not come
    // before it. Each segment: FF, marker, 16-bit length that counts itself.
    for (int segments = 0; segments < 1000; ++segments) {
        if (!file.read(b, 1) || b[0] != 0xFF) return h;
        int marker = 0xFF;
        while (marker == 0xFF) {  // fill bytes
            if (!file.read(b, 1)) return h;
            marker = b[0];
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A second start, an end, the picture data or a zero marker before any frame header means
        // there is no size to find.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return h;
        unsigned char len[2];
        if (!file.read(len, 2)) return h;
        const int length = be16(len);
        if (length < 2) return h;
        if (isStartOfFrame(marker)) {
            unsigned char sof[5];  // precision, height, width
            // 7 is the length field's own 2 bytes plus the 5 read here. Bytes 08 01 E0 02 80 give
            // height 480 and width 640.
            if (length < 7 || !file.read(sof, sizeof sof)) return h;
            const int height = be16(sof + 1), width = be16(sof + 3);
            if (width == 0 || height == 0) return h;
            h.format = ImageProbe::Format::Jpeg;
            h.width = width;
            h.height = height;
            return h;
        }
        // The 2 length bytes are already read, so a segment of length 16 skips 14. A seek past the
        // end can succeed; the next read then fails and ends the walk.
        if (std::fseek(file.f, length - 2, SEEK_CUR) != 0) return h;
    }
    return h;
}

ImageProbe::Header gifHeader(File& file) {
    // "GIF87a" or "GIF89a", then the logical screen's width and height, little-endian.
    unsigned char head[10];
    ImageProbe::Header h;
    if (!file.read(head, sizeof head)) return h;
    if (std::memcmp(head, "GIF87a", 6) != 0 && std::memcmp(head, "GIF89a", 6) != 0) return h;
    const int width = head[6] | (head[7] << 8), height = head[8] | (head[9] << 8);
    if (width == 0 || height == 0) return h;
    h.format = ImageProbe::Format::Gif;
    h.width = width;
    h.height = height;
    return h;
}

bool endsWith(File& file, const unsigned char* tail, long n) {
    unsigned char got[16];
    // Seeking back n bytes from the end fails when the file is shorter than that, so such a file
    // counts as incomplete.
    if (!file.f || n > long(sizeof got) || std::fseek(file.f, -n, SEEK_END) != 0) return false;
    return file.read(got, static_cast<size_t>(n)) && std::memcmp(got, tail, static_cast<size_t>(n)) == 0;
}

}  // namespace

ImageProbe::Header ImageProbe::readHeader(const std::string& path) {
    File file(path);
    if (!file.f) return {};
    Header h = pngHeader(file);
    if (h.format != Format::None) return h;
    // The parser before has consumed bytes, so the next one must start from the top again.
    std::rewind(file.f);
    h = jpegHeader(file);
    if (h.format != Format::None) return h;
    std::rewind(file.f);
    return gifHeader(file);
}

bool ImageProbe::fits(const Header& h, int maxWidth, int maxHeight, long long maxPixels) {
    if (h.format == Format::None || h.width < 1 || h.height < 1 || h.width > maxWidth || h.height > maxHeight)
        return false;
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    return maxPixels < 0 || static_cast<long long>(h.width) * h.height <= maxPixels;
}

bool ImageProbe::looksComplete(const std::string& path, int maxWidth, int maxHeight, long long maxPixels) {
    const Header h = readHeader(path);
    if (!fits(h, maxWidth, maxHeight, maxPixels)) return false;
    File file(path);
    static const unsigned char kJpegEnd[2] = {0xFF, 0xD9};
    static const unsigned char kGifEnd[1] = {0x3B};
    switch (h.format) {
    case Format::Png: return endsWith(file, kPngEnd, sizeof kPngEnd);
    case Format::Jpeg: return endsWith(file, kJpegEnd, 2);
    case Format::Gif: return endsWith(file, kGifEnd, 1);
    default: return false;
    }
}

bool ImageProbe::decodes(const std::string& path, int maxWidth, int maxHeight, long long maxPixels) {
    if (!looksComplete(path, maxWidth, maxHeight, maxPixels)) return false;
    const Header h = readHeader(path);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_Surface* surface = h.format == Format::Png    ? IMG_LoadPNG_RW(rw)
                           : h.format == Format::Jpeg ? IMG_LoadJPG_RW(rw)
                                                      : IMG_LoadGIF_RW(rw);
    // The _RW loaders leave the stream open, so it is closed here whether or not a picture came
    // back.
    SDL_RWclose(rw);
    // For a GIF the announced size is the logical screen's, so a picture decoded at another size
    // is refused.
    const bool ok = surface && surface->w == h.width && surface->h == h.height;
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

// SDL keeps data such as its error text per thread; this frees the calling thread's share.
void ImageProbe::releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace kv
