#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace kv {
namespace {

// Open fonts by (full path, point size); kept for the whole process.
TTF_Font* fontFor(const std::string& file, int size) {
    // Held for the whole process (never destroyed, so fonts stay valid for late label draws).
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    static auto& reported = *new std::set<std::string>();
    if (file.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::printf("[label] font system unavailable: %s\n", TTF_GetError());
        return nullptr;
    }
    std::string full = FileUtils::shared().fullPathForFilename(file);
    if (full.empty()) {
        if (reported.insert(file).second) std::printf("[label] font not found: %s\n", file.c_str());
        return nullptr;
    }
    auto key = std::make_pair(full, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(full.c_str(), size);
    if (!font && reported.insert(full).second) std::printf("[label] cannot open font %s: %s\n", full.c_str(), TTF_GetError());
    fonts[key] = font;
    return font;
}

int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence starting with byte c.
size_t utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Splits text into lines: at '\n', and (when maxWidth > 0) between words so each fits;
// a word wider than the line is broken between characters.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                i = sp == std::string::npos ? para.size() : sp + 1;
                std::string candidate = line.empty() ? word : line + " " + word;
                if (textWidth(font, candidate) <= maxWidth) {
                    line = candidate;
                    continue;
                }
                if (!line.empty()) lines.push_back(line);
                line.clear();
                // The word alone: break it by characters if it still does not fit.
                std::string piece;
                for (size_t k = 0; k < word.size();) {
                    size_t n = utf8Len(static_cast<unsigned char>(word[k]));
                    std::string next = piece + word.substr(k, n);
                    if (!piece.empty() && textWidth(font, next) > maxWidth) {
                        lines.push_back(piece);
                        piece = word.substr(k, n);
                    } else {
                        piece = next;
                    }
                    k += n;
                }
                line = piece;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace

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
    return fontFor(m_fontFile, static_cast<int>(std::lround(m_fontSize))) != nullptr;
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

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == m_fontFile) return;
    m_fontFile = fontFile;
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
    m_dirty = true;
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == m_vAlign) return;
    m_vAlign = v;
    m_dirty = true;
}

void Label::relayout() {
    m_dirty = true;
    int size = std::max(1, static_cast<int>(std::lround(m_fontSize)));
    TTF_Font* font = fontFor(m_fontFile, size);
    if (!font) {
        m_drawnSize = size;
        setContentSize(m_dimensions);
        return;
    }
    int maxWidth = static_cast<int>(m_dimensions.width);
    auto widestOf = [&](const std::vector<std::string>& lines) {
        int widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, textWidth(font, l));
        return widest;
    };
    std::vector<std::string> lines = layoutLines(font, m_text, maxWidth);
    int widest = widestOf(lines);
    // Too wide for the fit width: step the size down until the widest line fits.
    while (m_fitWidth > 0 && widest > m_fitWidth && size > 1) {
        TTF_Font* smaller = fontFor(m_fontFile, --size);
        if (!smaller) {
            ++size;
            break;
        }
        font = smaller;
        lines = layoutLines(font, m_text, maxWidth);
        widest = widestOf(lines);
    }
    m_drawnSize = size;
    int height = m_text.empty() ? 0 : static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
    setContentSize(Size(m_dimensions.width > 0 ? m_dimensions.width : static_cast<float>(widest),
                        m_dimensions.height > 0 ? m_dimensions.height : static_cast<float>(height)));
}

void Label::updateContent() {
    if (!m_dirty) return;
    m_dirty = false;
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    TTF_Font* font = fontFor(m_fontFile, m_drawnSize);
    int w = static_cast<int>(std::ceil(m_contentSize.width)), h = static_cast<int>(std::ceil(m_contentSize.height));
    if (!font || m_text.empty() || w <= 0 || h <= 0) return;
    ++m_renderCount;
    std::vector<std::string> lines = layoutLines(font, m_text, static_cast<int>(m_dimensions.width));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int skip = TTF_FontLineSkip(font);
    int blockHeight = static_cast<int>(lines.size()) * skip;
    int y = 0;
    if (m_vAlign == TextVAlignment::CENTER) y = (h - blockHeight) / 2;
    if (m_vAlign == TextVAlignment::BOTTOM) y = h - blockHeight;
    SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        if (!line.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
            if (s) {
                int x = 0;
                if (m_hAlign == TextHAlignment::CENTER) x = (w - s->w) / 2;
                if (m_hAlign == TextHAlignment::RIGHT) x = w - s->w;
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, canvas, &dst);
                SDL_FreeSurface(s);
            }
        }
        y += skip;
    }
    m_texture = Texture2D::createWithSurface(canvas);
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

} // namespace kv
