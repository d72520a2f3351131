/*
 * Keeps a text's size and its picture in two separate steps. Setters that alter the layout go
 * through relayout(), which measures at once, picks the drawn font size and sets the content size;
 * updateContent() then renders the picture when draw() or getTexture() asks for it. m_dirty joins
 * the steps: relayout() sets it and updateContent() clears it, so several changes between two
 * draws cost one render.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture2D.h"

namespace kv {

Label::Label() { m_anchorPoint = Vec2(0.5f, 0.5f); }

Label::~Label() {
    if (m_texture) m_texture->release();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    label->initWithTTF(text, fontFile, fontSize, dimensions, h, v);
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment h, TextVAlignment v) {
    Node::init();
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = h;
    m_vAlign = v;
    relayout();
    // The result reports only on the font; the label is set up either way, so create() can ignore
    // it.
    return TextRaster::hasFont(m_fontFile, static_cast<int>(std::lround(m_fontSize)));
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    relayout();
}

void Label::setFitWidth(float width) {
    if (width == m_fitWidth) return;
    m_fitWidth = width;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == m_hAlign) return;
    m_hAlign = h;
    // Alignment moves lines inside the box without changing its size, so the picture is marked
    // stale but nothing is measured again.
    m_dirty = true;
}

void Label::relayout() {
    m_dirty = true;
    // Rounds to whole points with a floor of 1: 12.5 gives 13, 0.3 gives 1.
    int size = std::max(1, static_cast<int>(std::lround(m_fontSize)));
    const int maxWidth = static_cast<int>(m_dimensions.width);
    TextRaster::Extent e = TextRaster::measure(m_fontFile, size, m_text, maxWidth);
    if (!e.hasFont) {
        m_drawnSize = size;
        setContentSize(m_dimensions);
        return;
    }
    // Too wide for the fit width: step the size down until the widest line fits.
    while (m_fitWidth > 0 && e.widest > m_fitWidth && size > 1) {
        // Measured before the size is lowered, so that size and e still match if the font is not
        // available one point smaller. With a fit width of 100 and widest lines of 108, 103 and 98
        // at 20, 19 and 18 points, the loop stops at 18.
        const TextRaster::Extent smaller = TextRaster::measure(m_fontFile, size - 1, m_text, maxWidth);
        if (!smaller.hasFont) break;
        --size;
        e = smaller;
    }
    m_drawnSize = size;
    // Each side is chosen by itself: dimensions of 200 by 0 with text 35 high give a box of 200 by
    // 35.
    setContentSize(Size(m_dimensions.width > 0 ? m_dimensions.width : static_cast<float>(e.widest),
                        m_dimensions.height > 0 ? m_dimensions.height : static_cast<float>(e.height)));
}

void Label::updateContent() {
    if (!m_dirty) return;
    m_dirty = false;
    // The old picture goes before the early return below, so a text that became empty stops
    // showing its last one.
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    const int size = m_drawnSize;
    int w = static_cast<int>(std::ceil(m_contentSize.width)), h = static_cast<int>(std::ceil(m_contentSize.height));
    if (!TextRaster::hasFont(m_fontFile, size) || m_text.empty() || w <= 0 || h <= 0) return;
    ++m_renderCount;
    m_texture =
        TextRaster::draw(m_fontFile, size, m_text, static_cast<int>(m_dimensions.width), w, h, m_hAlign, m_vAlign);
    if (m_texture) m_texture->retain();
}

Texture2D* Label::getTexture() {
    updateContent();
    return m_texture;
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    updateContent();
    if (!m_texture) return;
    renderer.drawTexturedQuad(m_texture, Rect(Vec2(), m_texture->getContentSize()), m_texture->getContentSize(), world,
                              Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity),
                              BlendMode::Alpha);
}

std::string Label::getDescription() const {
    std::string out = "text=\"";
    for (char c : m_text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

}  // namespace kv
