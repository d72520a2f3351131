#pragma once
// TrueType text made into pictures.
#include <string>

namespace kv {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// TrueType text as pictures: lays out lines (at '\n', and between words within a width) and
/// draws them white on transparent. Fonts are looked up through FileUtils and kept open by (path,
/// point size) for the whole process; one diagnostic per missing font.
class TextRaster {
public:
    /// The size a text takes: the widest line and the height of all lines, in pixels.
    struct Extent {
        bool hasFont = false;  ///< false when the font could not be opened (both sizes 0)
        int widest = 0;
        int height = 0;
    };
    /// True when `fontFile` opens at `pointSize`.
    static bool hasFont(const std::string& fontFile, int pointSize);
    /// Measures `text`, wrapped at `maxWidth` pixels (0: only at '\n').
    static Extent measure(const std::string& fontFile, int pointSize, const std::string& text, int maxWidth);
    /// A new texture (autoreleased) of `w` x `h` pixels with `text` drawn aligned in it; nullptr
    /// without the font, without text or for an empty size.
    static Texture2D* draw(const std::string& fontFile, int pointSize, const std::string& text, int maxWidth, int w,
                           int h, TextHAlignment hAlign, TextVAlignment vAlign);
};

}  // namespace kv
