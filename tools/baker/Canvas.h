#pragma once
// What the painters draw with: colours, the typefaces, and a picture with its cairo context.
#include <cairo.h>
#include <memory>
#include <string>

/// A colour with straight (non-premultiplied) alpha, components 0 … 1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    /// Linear blend towards `o` by `t` (0 = this, 1 = o).
    Rgba mix(const Rgba& o, double t) const;
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
    Rgba alpha(double na) const { return {r, g, b, na}; }
    /// The same colour with its saturation scaled by `s` (0 = grey).
    Rgba saturate(double s) const;
};

/// 8-bit components to a colour.
Rgba rgb(int r, int g, int b, double a = 1.0);

/// The typefaces the art uses; loaded once from TrueType files before any drawing.
enum class Font { Sans, SansBold, CondBold, SerifBold, Digit };

/// The font files (FreeType through cairo). Load them once; each drawing thread then opens its own
/// faces on first use.
class Fonts {
public:
    /// Checks and remembers the TrueType files; false and a diagnostic when one cannot be opened.
    static bool load(const std::string& sans, const std::string& sansBold, const std::string& condBold,
                     const std::string& serifBold, const std::string& digit);
    static cairo_font_face_t* face(Font f);
};

/// An ARGB picture with a cairo context; the unit every painter draws into (origin top-left).
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_w; }
    int height() const { return m_h; }

    void set(const Rgba& c) const;
    /// Adds a rounded rectangle path.
    void roundRect(double x, double y, double w, double h, double r) const;
    void fillRoundRect(double x, double y, double w, double h, double r, const Rgba& c) const;
    /// Sets a vertical linear gradient from `top` (at y0) to `bottom` (at y1) as the source.
    void vgrad(double y0, double y1, const Rgba& top, const Rgba& bottom) const;

    /// Width in pixels of `text` at `size`.
    double textWidth(Font f, double size, const std::string& text) const;
    /// Draws `text` with its capital height centred on `cy`; `align` 0 left, 0.5 centre, 1 right of `x`.
    void text(Font f, double size, const std::string& text, double x, double cy, double align, const Rgba& c) const;
    /// As text(), shrinking the size until the text fits into `maxW`; returns the size used.
    double fitText(Font f, double size, const std::string& text, double x, double cy, double align, double maxW,
                   const Rgba& c) const;
    /// Text with a dark drop shadow below it, for labels on bright or busy pictures.
    void shadowText(Font f, double size, const std::string& text, double x, double cy, double align, double maxW,
                    const Rgba& c, const Rgba& shadow) const;
    /// Adds the outline path of `text` (for strokes and gradient fills).
    double textPath(Font f, double size, const std::string& text, double x, double cy, double align, double maxW) const;

    /// Adds deterministic fine grain (felt texture) of +/- `amount` levels inside the opaque pixels.
    void grain(unsigned seed, int amount) const;
    /// Copies another canvas at (x, y), scaled by `scale`.
    void paint(const Canvas& src, double x, double y, double scale = 1.0, double alpha = 1.0) const;
    /// Writes the picture as PNG (deterministic bytes for the same pixels).
    bool savePng(const std::string& path) const;

private:
    int m_w, m_h;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

using CanvasPtr = std::unique_ptr<Canvas>;
CanvasPtr makeCanvas(int w, int h);
