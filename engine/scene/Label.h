#pragma once
// The node that shows TrueType text.
#include <string>

#include "engine/render/TextRaster.h"
#include "engine/scene/Node.h"

namespace kv {

class Texture2D;

/// A line or block of TrueType text. The font file is looked up through FileUtils (e.g.
/// "DS-DIGIT.TTF"); size in points = design units. With dimensions, text wraps at the width and
/// is aligned inside the box; without, the content size is the text's size. The picture is
/// measured at once (content size is right after every setter) and rendered lazily at the next
/// draw, only when text or style changed (getRenderCount() counts renders). A missing
/// font gives one diagnostic line and an empty label. Anchor (0.5, 0.5); colour tints the text.
class Label : public Node {
public:
    Label();
    ~Label() override;

    /// A new autoreleased label.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                         TextVAlignment v = TextVAlignment::TOP);
    /// Same argument order as create(), without the autorelease.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                     TextVAlignment v = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    const std::string& getFontFile() const { return m_fontFile; }
    /// Box size for wrapping and alignment; (0,0) = fit the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    /// Widest a line may be drawn: a text that would be wider is drawn at a smaller font size,
    /// whole points down to 1, until it fits (never clipped). 0 (the default) = no limit.
    void setFitWidth(float width);
    float getFitWidth() const { return m_fitWidth; }
    /// The font size the text is drawn at: the font size, or less to fit the fit width.
    float getDrawnFontSize() const { return static_cast<float>(m_drawnSize); }
    void setHorizontalAlignment(TextHAlignment h);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    /// Number of times the text picture was rendered.
    unsigned getRenderCount() const { return m_renderCount; }
    /// The rendered picture (nullptr when empty or the font is missing).
    Texture2D* getTexture();
    /// Renders now if the text or style changed (draw() does this by itself).
    void updateContent();

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string getDescription() const override;

private:
    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12;
    Size m_dimensions;
    float m_fitWidth = 0;
    int m_drawnSize = 12;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    Texture2D* m_texture = nullptr;
    void relayout();
    bool m_dirty = true;
    unsigned m_renderCount = 0;
};

}  // namespace kv
