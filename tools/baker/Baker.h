#pragma once
// The baker's options and the bake itself: every picture, sound, font, layout and mapping file the game reads.
#include <string>

/// Command-line settings of one bake.
struct BakerOptions {
    std::string out, assets;
    std::string fontSans, fontSansBold, fontCondBold, fontSerifBold, fontDigit;
    std::string previewDir;  // optional: full-size screen mock-ups
    std::string iconsDir;    // optional: the window icon at the desktop's sizes (app_icon_N.png)
    int jobs = 0;            // 0: one per hardware thread
};

/// Runs a whole bake: paints in parallel, writes sheets, pictures, sounds, fonts, layouts, the
/// mapping files and the contact sheet.
class Baker {
public:
    explicit Baker(BakerOptions o) : m_o(std::move(o)) {}
    /// True when every output was written.
    bool run();

private:
    bool copyFile(const std::string& from, const std::string& to) const;
    /// Writes the digit face with its digits centred in their cells (DigitFont).
    bool writeDigitFont(const std::string& from, const std::string& to) const;
    bool writeIcons() const;
    BakerOptions m_o;
};
