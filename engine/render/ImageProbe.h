#pragma once
#include <string>

namespace kv {

/// Looks at a picture file before anything decodes it: its format and size from the header
/// alone, and whether it is complete. Only PNG and JPEG are recognised. Any thread.
class ImageProbe {
public:
    enum class Format { None, Png, Jpeg };
    struct Header {
        Format format = Format::None;
        int width = 0;
        int height = 0;
    };

    /// Format and size read from the file's header (PNG IHDR, JPEG start-of-frame); Format::None
    /// when the file is missing, unreadable or neither format.
    static Header readHeader(const std::string& path);

    /// True when the file is a PNG or JPEG of 1 to maxWidth x 1 to maxHeight pixels that ends
    /// where its format says a complete file ends (PNG IEND chunk, JPEG end-of-image marker).
    /// Reads the header and the tail only: cheap enough for the main thread.
    static bool looksComplete(const std::string& path, int maxWidth, int maxHeight);
    /// looksComplete, and the whole picture decodes to the size its header announced. Decodes
    /// (at most maxWidth x maxHeight x 4 bytes of memory): meant for worker threads.
    static bool decodes(const std::string& path, int maxWidth, int maxHeight);
    /// Frees the per-thread state the decoder leaves behind; a worker thread that called
    /// decodes() calls this before it ends (never the main thread).
    static void releaseThreadState();
};

}  // namespace kv
