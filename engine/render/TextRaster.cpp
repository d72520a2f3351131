/*
 * Turns a font name, point size and text into line breaks, pixel sizes or a finished texture.
 * Measuring and drawing both take an open font from a process-wide cache and split the text with
 * the same layout code, so equal font, size and width limit give equal lines. A box sized from a
 * measurement therefore matches what is drawn later. Drawing renders the non-empty lines in white
 * onto one transparent canvas, which then becomes the texture's own surface. Without a font,
 * either path stops early with an empty result.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace kv {
namespace {

// Open fonts by (full path, point size); kept for the whole process.
TTF_Font* fontFor(const std::string& file, int size) {
    // Held for the whole process (never destroyed, so fonts stay valid for late label draws).
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    // Holds names that were not found as well as full paths that did not open, so each is printed
    // once.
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
    if (!font && reported.insert(full).second)
        std::printf("[label] cannot open font %s: %s\n", full.c_str(), TTF_GetError());
    // A failed open is stored too, as nullptr, so later calls with this path and size return at
    // once without trying the file again.
    fonts[key] = font;
    return font;
}

// Width of one line in pixels; 0 for an empty string or a failed measurement, which the layout
// then takes as fitting.
int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence starting with byte c.
size_t utf8Len(unsigned char c) {
    // The leading bits give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14, so 3. A stray
    // continuation byte counts as 1, which keeps the caller's loop moving.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Splits text into lines: at '\n', and (when maxWidth > 0) between words so each fits;
// a word wider than the line is broken between characters.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // A paragraph that fits keeps its spaces untouched. Empty text gives one empty line here,
        // and a trailing '\n' adds an empty last line.
        if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                // Steps over a single space. A second space yields an empty word, which adds a
                // space inside a line but vanishes at its start.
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
                    // A piece takes its first character even when that is wider than the limit, so
                    // no empty line is pushed. With 10-pixel characters and a limit of 35, "abcde"
                    // pushes "abc" and leaves "de".
                    if (!piece.empty() && textWidth(font, next) > maxWidth) {
                        lines.push_back(piece);
                        piece = word.substr(k, n);
                    } else {
                        piece = next;
                    }
                    k += n;
                }
                // The remainder stays open so that the next word can still join it.
                line = piece;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

bool TextRaster::hasFont(const std::string& fontFile, int pointSize) { return fontFor(fontFile, pointSize) != nullptr; }

TextRaster::Extent TextRaster::measure(const std::string& fontFile, int pointSize, const std::string& text,
                                       int maxWidth) {
    Extent e;
    TTF_Font* font = fontFor(fontFile, pointSize);
    if (!font) return e;
    e.hasFont = true;
    std::vector<std::string> lines = layoutLines(font, text, maxWidth);
    for (const std::string& l : lines) e.widest = std::max(e.widest, textWidth(font, l));
    // Empty text still lays out as one line, hence the explicit 0; three lines with a skip of 20
    // give 60.
    e.height = text.empty() ? 0 : static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
    return e;
}

Texture2D* TextRaster::draw(const std::string& fontFile, int pointSize, const std::string& text, int maxWidth, int w,
                            int h, TextHAlignment hAlign, TextVAlignment vAlign) {
    TTF_Font* font = fontFor(fontFile, pointSize);
    if (!font || text.empty() || w <= 0 || h <= 0) return nullptr;
    std::vector<std::string> lines = layoutLines(font, text, maxWidth);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int skip = TTF_FontLineSkip(font);
    int blockHeight = static_cast<int>(lines.size()) * skip;
    int y = 0;
    // Goes negative when the lines are taller than the canvas: 60 in 40 starts at -10, and the
    // blit clips both ends evenly.
    if (vAlign == TextVAlignment::CENTER) y = (h - blockHeight) / 2;
    if (vAlign == TextVAlignment::BOTTOM) y = h - blockHeight;
    SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        if (!line.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
            if (s) {
                int x = 0;
                if (hAlign == TextHAlignment::CENTER) x = (w - s->w) / 2;
                if (hAlign == TextHAlignment::RIGHT) x = w - s->w;
                // Copies the glyph pixels with their alpha unchanged instead of blending them into
                // the canvas.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, canvas, &dst);
                SDL_FreeSurface(s);
            }
        }
        // Empty lines and lines that failed to render advance too, which keeps the spacing equal
        // to the measured height.
        y += skip;
    }
    // The canvas now belongs to the texture code, so it is not freed here.
    return Texture2D::createWithSurface(canvas);
}

}  // namespace kv
