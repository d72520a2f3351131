/*
 * Wraps cairo and FreeType for the painters. Fonts::load() checks the five font files and stores
 * their names, and Fonts::face() opens them for the calling thread on first use, so load() has to
 * come before any text. A Canvas owns an image surface and its context; roundRect() and textPath()
 * add to the current path, and the caller picks a source and fills or strokes. Drawn text goes
 * through textPath() for size and position, while grain() edits the pixels directly.
 */
#include "tools/baker/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Indexed by the value of Font, so load(), face() and the enum must keep the same order. Each
// thread reads the names once, when its ThreadFaces is built.
std::string g_files[5];

// FreeType is safest with one library per thread, so every painter thread opens its own faces.
struct ThreadFaces {
    FT_Library ft = nullptr;
    cairo_font_face_t* faces[5] = {};
    ThreadFaces() {
        if (FT_Init_FreeType(&ft) != 0) return;
        for (int i = 0; i < 5; ++i) {
            FT_Face face = nullptr;
            // A file that does not open leaves its slot null.
            if (FT_New_Face(ft, g_files[i].c_str(), 0, &face) == 0)
                faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    }
};
}  // namespace

Rgba Rgba::mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::saturate(double s) const {
    double l = 0.3 * r + 0.59 * g + 0.11 * b;
    return {l + (r - l) * s, l + (g - l) * s, l + (b - l) * s, a};
}

Rgba rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

bool Fonts::load(const std::string& sans, const std::string& sansBold, const std::string& condBold,
                 const std::string& serifBold, const std::string& digit) {
    const std::string* files[5] = {&sans, &sansBold, &condBold, &serifBold, &digit};
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) {
        std::fprintf(stderr, "[baker] cannot start FreeType\n");
        return false;
    }
    bool ok = true;
    // Goes on after a failure so that one run reports every font that cannot be opened. The faces
    // opened here are just a test and are closed at once.
    for (int i = 0; i < 5; ++i) {
        g_files[i] = *files[i];
        FT_Face face = nullptr;
        if (FT_New_Face(ft, files[i]->c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "[baker] cannot open font %s\n", files[i]->c_str());
            ok = false;
        } else {
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(ft);
    return ok;
}

cairo_font_face_t* Fonts::face(Font f) {
    // faces live as long as their thread's painters (the process, in practice)
    thread_local ThreadFaces faces;
    return faces.faces[static_cast<int>(f)];
}

Canvas::Canvas(int w, int h) : m_w(w), m_h(h) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_BEST);
    cairo_font_options_t* fo = cairo_font_options_create();
    // Grey antialiasing avoids the coloured fringes of subpixel text, and unhinted metrics keep
    // advances from being rounded to whole pixels.
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cr, fo);
    cairo_font_options_destroy(fo);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

CanvasPtr makeCanvas(int w, int h) { return std::make_unique<Canvas>(w, h); }

void Canvas::set(const Rgba& c) const { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::roundRect(double x, double y, double w, double h, double r) const {
    // Keeps opposite corners from overlapping: a 40 x 10 box with r = 8 gets r = 5.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::fillRoundRect(double x, double y, double w, double h, double r, const Rgba& c) const {
    roundRect(x, y, w, h, r);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::vgrad(double y0, double y1, const Rgba& top, const Rgba& bottom) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(m_cr, p);
    // The context takes its own reference to the pattern, so ours can be dropped.
    cairo_pattern_destroy(p);
}

double Canvas::textWidth(Font f, double size, const std::string& text) const {
    cairo_set_font_face(m_cr, Fonts::face(f));
    cairo_set_font_size(m_cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(m_cr, text.c_str(), &e);
    return e.x_advance;
}

double Canvas::textPath(Font f, double size, const std::string& text, double x, double cy, double align,
                        double maxW) const {
    // A maxW of 0 turns fitting off. Width grows almost in step with size, so one correction is
    // enough: size 20 measuring 150 in a maxW of 100 becomes 13.3.
    if (maxW > 0) {
        double w = textWidth(f, size, text);
        if (w > maxW) size *= maxW / w;
    }
    cairo_set_font_face(m_cr, Fonts::face(f));
    cairo_set_font_size(m_cr, size);
    cairo_text_extents_t e, cap;
    cairo_text_extents(m_cr, text.c_str(), &e);
    // Measuring "H" instead of the text gives labels of one size the same baseline, with or
    // without descenders.
    cairo_text_extents(m_cr, "H", &cap);
    double baseline = cy + cap.height / 2;
    cairo_move_to(m_cr, x - e.x_advance * align, baseline);
    cairo_text_path(m_cr, text.c_str());
    return size;
}

void Canvas::text(Font f, double size, const std::string& text, double x, double cy, double align,
                  const Rgba& c) const {
    fitText(f, size, text, x, cy, align, 0, c);
}

double Canvas::fitText(Font f, double size, const std::string& text, double x, double cy, double align, double maxW,
                       const Rgba& c) const {
    // Drops any path left over, which the fill would otherwise paint as well.
    cairo_new_path(m_cr);
    double used = textPath(f, size, text, x, cy, align, maxW);
    set(c);
    cairo_fill(m_cr);
    return used;
}

void Canvas::shadowText(Font f, double size, const std::string& text, double x, double cy, double align, double maxW,
                        const Rgba& c, const Rgba& shadow) const {
    cairo_new_path(m_cr);
    // The shadow goes first so the text covers it. Its drop is 1/14 of the requested size but at
    // least 1, so size 28 drops by 2.
    textPath(f, size, text, x, cy + std::max(1.0, size / 14), align, maxW);
    set(shadow);
    cairo_fill(m_cr);
    fitText(f, size, text, x, cy, align, maxW, c);
}

void Canvas::grain(unsigned seed, int amount) const {
    // Cairo must finish pending drawing before the pixels are touched, and must be told afterwards
    // that they changed.
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    unsigned s = seed * 2654435761u + 12345u;
    for (int y = 0; y < m_h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < m_w; ++x) {
            // Steps before the transparent pixels are skipped, so the noise at a position depends
            // on the seed and canvas width, not on the picture.
            s = s * 1664525u + 1013904223u;
            uint32_t px = row[x];
            int a = px >> 24;
            if (a == 0) continue;
            // Takes the high byte, as the low bits of such a generator repeat quickly. An amount
            // of 4 gives -4 to 4.
            int d = static_cast<int>((s >> 24) % (2 * amount + 1)) - amount;
            // Pixels are premultiplied, so the change shrinks with alpha (4 at alpha 128 becomes
            // 2) and no channel may exceed alpha.
            d = d * a / 255;
            int ch[3] = {int((px >> 16) & 255), int((px >> 8) & 255), int(px & 255)};
            for (int& v : ch) v = std::clamp(v + d, 0, a);
            row[x] = (uint32_t(a) << 24) | (uint32_t(ch[0]) << 16) | (uint32_t(ch[1]) << 8) | uint32_t(ch[2]);
        }
    }
    cairo_surface_mark_dirty(m_surface);
}

void Canvas::paint(const Canvas& src, double x, double y, double scale, double alpha) const {
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, scale, scale);
    cairo_set_source_surface(m_cr, src.surface(), 0, 0);
    // The filter belongs to the source pattern, so it is set after the source. Nearest keeps
    // pixels exact in an unscaled copy at whole coordinates; shrinking needs smoothing.
    cairo_pattern_set_filter(cairo_get_source(m_cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "[baker] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
