#pragma once
// A look at a picture file's header before anything decodes it.
#include <string>

namespace kv {

/// Looks at a picture file before anything decodes it: its format and size from the header
/// alone, and whether it is complete. PNG, JPEG and GIF are recognised. Any thread.
class ImageProbe {
public:
    enum class Format { None, Png, Jpeg, Gif };
    struct Header {
        Format format = Format::None;
        int width = 0;
        int height = 0;
    };

    /// Format and size read from the file's header (PNG IHDR, JPEG start-of-frame, GIF logical
    /// screen); Format::None when the file is missing, unreadable or none of these formats.
    static Header readHeader(const std::string& path);

    /// True when the file's header announces a picture of 1 to maxWidth x 1 to maxHeight pixels,
    /// at most maxPixels in all.
    static bool fits(const Header& header, int maxWidth, int maxHeight, long long maxPixels = -1);
    /// True when the file is a PNG, JPEG or GIF that fits (above) and ends where its format says
    /// a complete file ends (PNG IEND chunk, JPEG end-of-image marker, GIF trailer). Reads the
    /// header and the tail only: cheap enough for the main thread. maxPixels -1: no pixel bound.
    static bool looksComplete(const std::string& path, int maxWidth, int maxHeight, long long maxPixels = -1);
    /// looksComplete, and the whole picture decodes to the size its header announced. Decodes
    /// (at most maxWidth x maxHeight x 4 bytes of memory): meant for worker threads.
    static bool decodes(const std::string& path, int maxWidth, int maxHeight, long long maxPixels = -1);
    /// Frees the per-thread state the decoder leaves behind; a worker thread that called
    /// decodes() calls this before it ends (never the main thread).
    static void releaseThreadState();
};

}  // namespace kv
