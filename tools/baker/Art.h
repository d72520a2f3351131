#pragma once
// The painters' shared drawing vocabulary: suits, buttons, felt, panels, ribbons.
#include "tools/baker/Canvas.h"

#include <string>

/// The three looks of a button picture.
enum class Look { Normal, Selected, Disabled };

/// How a button is drawn: body colour, label colour and type.
struct ButtonStyle {
    ButtonStyle() = default;
    explicit ButtonStyle(const Rgba& b, const Rgba& i = rgb(255, 255, 255)) : base(b), ink(i) {}
    Rgba base = rgb(40, 120, 200);
    Rgba ink = rgb(255, 255, 255);
    double radius = 12;
    Font font = Font::CondBold;
    double size = 20;
    std::string sub;  // optional second, smaller line
};

/// Shared drawing vocabulary of every painter: suits, buttons, felt, panels, ribbons.
class Art {
public:
    /// Suit colours: red for hearts and diamonds, near-black for spades and clubs.
    static Rgba suitColour(int suit);
    /// Adds the outline of a suit symbol (0 heart, 1 spade, 2 club, 3 diamond) of height `size`
    /// centred on (cx, cy).
    static void suitPath(cairo_t* cr, int suit, double cx, double cy, double size);
    static void drawSuit(const Canvas& c, int suit, double cx, double cy, double size, const Rgba& col);

    /// A bevelled, rounded button with a readable word in one of its three looks.
    static CanvasPtr button(int w, int h, const std::string& label, const ButtonStyle& st, Look look);
    /// A round icon button (gear, arrow ...): `icon` draws the symbol centred at (cx, cy) of radius r.
    static CanvasPtr roundButton(int d, const ButtonStyle& st, Look look,
                                 void (*icon)(const Canvas&, double, double, double, const Rgba&));

    /// Casino felt over the whole canvas as a crop of an 480 x 800 table starting at design row `top`
    /// (so that pieces of one table join without a seam), with vignette and grain.
    static void felt(const Canvas& c, const Rgba& colour, double top, unsigned seed, double tableH = 800);
    /// A dark glassy panel with a thin bright rim (read-outs, dialogs).
    static void panel(const Canvas& c, double x, double y, double w, double h, double r, const Rgba& rim,
                      double opacity = 0.78);
    /// A gold frame around a rectangle (marquee style).
    static void goldFrame(const Canvas& c, double x, double y, double w, double h, double r, double width);
    /// Five-pointed star.
    static void star(const Canvas& c, double cx, double cy, double r, const Rgba& col);
    /// A row of marquee bulbs around a rectangle; `phase` 0/1 alternates the lit bulbs.
    static void bulbs(const Canvas& c, double x, double y, double w, double h, double step, int phase);
    /// A padlock symbol of height `h` centred on (cx, cy).
    static void padlock(const Canvas& c, double cx, double cy, double h, const Rgba& col);

    /// Gear, sound, cart, arrow, info symbols for icon buttons.
    static void gearIcon(const Canvas& c, double cx, double cy, double r, const Rgba& col);
    static void cartIcon(const Canvas& c, double cx, double cy, double r, const Rgba& col);
};
