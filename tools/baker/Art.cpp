/*
 * Paints suit symbols, buttons, table felt, panels, frames and icons as cairo vector shapes. The
 * two button functions create and return a canvas of their own, while the other painters draw on
 * one supplied by the caller. A painter adds a shape to the current path, sets a colour or
 * gradient as the source, then fills or strokes, which also empties the path for the next shape.
 * Layers go on from back to front, so their order decides what stays visible. Sizes are mostly
 * fractions of one measure, which lets a symbol scale as a whole.
 */
#include "tools/baker/Art.h"

#include <algorithm>
#include <cmath>

// Any number other than 0 and 3 gets the dark ink, including one outside the four suits.
Rgba Art::suitColour(int suit) { return (suit == 0 || suit == 3) ? rgb(206, 22, 38) : rgb(22, 24, 30); }

// Only extends the current path; painting is left to the caller, as drawSuit does. The coordinates
// are fractions of the half height s, with y growing downwards, so cy - s is the top and cy + s
// the bottom.
void Art::suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    double s = size / 2;  // half height
    cairo_new_sub_path(cr);
    switch (suit) {
    case 0: {  // heart
        // The notch between the lobes. At size 100 it lies 27.5 above the centre and the tip 50
        // below it.
        double top = cy - s * 0.55;
        cairo_move_to(cr, cx, cy + s);
        cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.55, cx - s * 1.0, cy + s * 0.2, cx - s * 1.0, top + s * 0.05);
        cairo_curve_to(cr, cx - s * 1.0, cy - s * 1.05, cx - s * 0.1, cy - s * 1.1, cx, top);
        cairo_curve_to(cr, cx + s * 0.1, cy - s * 1.1, cx + s * 1.0, cy - s * 1.05, cx + s * 1.0, top + s * 0.05);
        cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.2, cx + s * 0.35, cy + s * 0.55, cx, cy + s);
        cairo_close_path(cr);
        break;
    }
    case 3: {  // diamond, gently curved sides
        // Narrower than it is high: size 100 gives a width of 78. The control points lie inside
        // the straight edges, so the sides bow inwards and the four corners stay sharp.
        double w = s * 0.78;
        cairo_move_to(cr, cx, cy - s);
        cairo_curve_to(cr, cx + w * 0.35, cy - s * 0.45, cx + w * 0.8, cy - s * 0.12, cx + w, cy);
        cairo_curve_to(cr, cx + w * 0.8, cy + s * 0.12, cx + w * 0.35, cy + s * 0.45, cx, cy + s);
        cairo_curve_to(cr, cx - w * 0.35, cy + s * 0.45, cx - w * 0.8, cy + s * 0.12, cx - w, cy);
        cairo_curve_to(cr, cx - w * 0.8, cy - s * 0.12, cx - w * 0.35, cy - s * 0.45, cx, cy - s);
        cairo_close_path(cr);
        break;
    }
    case 1: {  // spade: inverted heart plus stem
        // Height around which the lobes turn back in to the stem. The whole spade is one outline:
        // down the left lobe, out along the stem to its flat foot, and up the right side as a
        // mirror image.
        double by = cy + s * 0.38;
        cairo_move_to(cr, cx, cy - s);
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.55, cx - s * 0.95, cy - s * 0.2, cx - s * 0.95, by - s * 0.2);
        cairo_curve_to(cr, cx - s * 0.95, by + s * 0.35, cx - s * 0.25, by + s * 0.45, cx - s * 0.06, by + s * 0.05);
        cairo_curve_to(cr, cx - s * 0.1, by + s * 0.4, cx - s * 0.25, cy + s * 0.85, cx - s * 0.45, cy + s);
        cairo_line_to(cr, cx + s * 0.45, cy + s);
        cairo_curve_to(cr, cx + s * 0.25, cy + s * 0.85, cx + s * 0.1, by + s * 0.4, cx + s * 0.06, by + s * 0.05);
        cairo_curve_to(cr, cx + s * 0.25, by + s * 0.45, cx + s * 0.95, by + s * 0.35, cx + s * 0.95, by - s * 0.2);
        cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.2, cx + s * 0.3, cy - s * 0.55, cx, cy - s);
        cairo_close_path(cr);
        break;
    }
    case 2: {  // club: three balls and a stem
        double r = s * 0.43;
        cairo_arc(cr, cx, cy - s * 0.5, r, 0, 2 * M_PI);
        // Without a new sub-path cairo_arc would draw a straight line from the end of the previous
        // ball to the start of the next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.5, cy + s * 0.12, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.5, cy + s * 0.12, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - s * 0.05, r * 0.55, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - s * 0.09, cy);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.5, cx - s * 0.25, cy + s * 0.85, cx - s * 0.45, cy + s);
        cairo_line_to(cr, cx + s * 0.45, cy + s);
        cairo_curve_to(cr, cx + s * 0.25, cy + s * 0.85, cx + s * 0.1, cy + s * 0.5, cx + s * 0.09, cy);
        cairo_close_path(cr);
        break;
    }
    // An unknown suit adds no shape, so drawSuit then paints nothing.
    default: break;
    }
}

void Art::drawSuit(const Canvas& c, int suit, double cx, double cy, double size, const Rgba& col) {
    // Drops any path left in the context, which would otherwise be filled along with the suit.
    cairo_new_path(c.cr());
    suitPath(c.cr(), suit, cx, cy, size);
    c.set(col);
    // The club's balls overlap and run in the same direction, so the winding rule keeps their
    // overlaps filled, where the even-odd rule would cut holes.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    cairo_fill(c.cr());
}

// Builds the button from the back: shadow, dark rim, body, gloss, then text. A selected button
// moves down by press and loses its shadow, so it seems pushed in. The shapes are 3 less than h in
// height, which leaves room for both: at h 48 the shadow ends at 48 and a pressed rim at 47.5.
CanvasPtr Art::button(int w, int h, const std::string& label, const ButtonStyle& st, Look look) {
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    Rgba base = st.base;
    Rgba ink = st.ink;
    double press = 0;
    if (look == Look::Selected) {
        base = base.lighter(0.22);
        press = 1.5;
    } else if (look == Look::Disabled) {
        base = base.saturate(0.12).darker(0.35);
        ink = rgb(150, 150, 150);
    }
    double r = st.radius;
    // drop shadow
    if (look != Look::Selected) c->fillRoundRect(1, 3, w - 2, h - 3, r, {0, 0, 0, 0.35});
    // rim
    c->roundRect(1, 1 + press, w - 2, h - 3, r);
    c->vgrad(1, h, base.darker(0.45), base.darker(0.7));
    cairo_fill(cr);
    // body
    double inset = 2.5;
    // Inset by 2.5 on each side so the rim stays visible around it. A 120 x 48 button has a rim of
    // 118 x 45 and a body of 113 x 40. When selected, the gradient is reversed to dark above and
    // light below, as if the light fell into a hollow.
    c->roundRect(1 + inset, 1 + inset + press, w - 2 - 2 * inset, h - 3 - 2 * inset, r - 2);
    if (look == Look::Selected)
        c->vgrad(inset, h - inset, base.darker(0.1), base.lighter(0.25));
    else
        c->vgrad(inset, h - inset, base.lighter(0.38), base.darker(0.12));
    cairo_fill(cr);
    // gloss on the upper half
    if (look != Look::Disabled) {
        c->roundRect(1 + inset + 2, 1 + inset + press + 1, w - 2 - 2 * inset - 4, (h - 3 - 2 * inset) * 0.46, r - 3);
        c->vgrad(inset, h * 0.5, {1, 1, 1, look == Look::Selected ? 0.18 : 0.32}, {1, 1, 1, 0.03});
        cairo_fill(cr);
    }
    if (look == Look::Selected) {  // bright edge: lit from within
        c->roundRect(2.5, 2.5 + press, w - 5, h - 6, r - 1);
        c->set({1, 1, 0.85, 0.55});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    double cy = (h - 2) / 2.0 + press;
    // Keeps the text clear of the rounded corners: radius 12 leaves the minimum margin of 8 on
    // each side, radius 20 leaves 12.
    double maxW = w - 2 * std::max(8.0, r * 0.6);
    Rgba shadow = look == Look::Disabled ? Rgba{0, 0, 0, 0.2} : Rgba{0, 0, 0, 0.5};
    if (st.sub.empty()) {
        c->shadowText(st.font, st.size, label, w / 2.0, cy, 0.5, maxW, ink, shadow);
    } else {
        // Two lines share the height around cy. At size 20 the label moves up 6.6, and the second
        // line, at size 9.6, sits 10 below the centre.
        c->shadowText(st.font, st.size, label, w / 2.0, cy - st.size * 0.33, 0.5, maxW, ink, shadow);
        c->shadowText(Font::SansBold, st.size * 0.48, st.sub, w / 2.0, cy + st.size * 0.5, 0.5, maxW, ink.alpha(0.9),
                      shadow);
    }
    return c;
}

// Follows the same layers and press effect as button, with circles in place of rounded rectangles.
// The icon function is called during this call only and must leave its symbol painted, not just as
// a path.
CanvasPtr Art::roundButton(int d, const ButtonStyle& st, Look look,
                           void (*icon)(const Canvas&, double, double, double, const Rgba&)) {
    auto c = makeCanvas(d, d);
    cairo_t* cr = c->cr();
    Rgba base = st.base, ink = st.ink;
    double press = 0;
    if (look == Look::Selected) {
        base = base.lighter(0.22);
        press = 1.2;
    } else if (look == Look::Disabled) {
        base = base.saturate(0.1).darker(0.35);
        ink = rgb(150, 150, 150);
    }
    // The centre is 1 above the middle and the radius 2 short of the half width, so the shadow,
    // drawn 2 lower, still ends inside the canvas: at d 64 it reaches 63.
    double cx = d / 2.0, cy = d / 2.0 - 1, r = d / 2.0 - 2;
    if (look != Look::Selected) {
        cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
        c->set({0, 0, 0, 0.35});
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy + press, r, 0, 2 * M_PI);
    c->vgrad(0, d, base.darker(0.45), base.darker(0.7));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + press, r - 2.5, 0, 2 * M_PI);
    if (look == Look::Selected)
        c->vgrad(0, d, base.darker(0.1), base.lighter(0.25));
    else
        c->vgrad(0, d, base.lighter(0.38), base.darker(0.12));
    cairo_fill(cr);
    if (look != Look::Disabled) {
        // The scale flattens the circle into an ellipse for the gloss. The path outlives the
        // restore because cairo does not keep it in the saved state, while the gradient below is
        // then set in unscaled coordinates.
        cairo_save(cr);
        cairo_translate(cr, cx, cy + press - r * 0.38);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
        cairo_restore(cr);
        c->vgrad(cy - r, cy, {1, 1, 1, 0.35}, {1, 1, 1, 0.04});
        cairo_fill(cr);
    }
    // The symbol is drawn twice: first in translucent black one unit lower as a shadow, then in
    // the ink on top.
    icon(*c, cx, cy + press + 1, r * 0.5, {0, 0, 0, 0.45});
    icon(*c, cx, cy + press, r * 0.5, ink);
    return c;
}

// Paints the whole table and lets the canvas cut out its part. After the shift by top, a table row
// of 430 lands at 130 on a piece that starts at 300, so the light falls in the same place for
// every piece given the same tableH.
void Art::felt(const Canvas& c, const Rgba& colour, double top, unsigned seed, double tableH) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 0, -top);
    // the table is lit from above the centre: a large radial gradient to darker corners
    double k = tableH / 800;
    // The light's centre moves with the table height, but its outer radius grows only once the
    // height passes 1000: 800 gives 560, and 1600 gives 896.
    cairo_pattern_t* p = cairo_pattern_create_radial(240, 430 * k, 40, 240, 430 * k, 560 * std::max(1.0, k * 0.8));
    Rgba in = colour.lighter(0.12), mid = colour, out = colour.darker(0.62);
    cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
    cairo_rectangle(cr, 0, 0, 480, tableH);
    // Must be set while the shift is active, because cairo fixes a pattern to the coordinates in
    // force when it becomes the source.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    c.grain(seed, 5);
}

void Art::panel(const Canvas& c, double x, double y, double w, double h, double r, const Rgba& rim, double opacity) {
    cairo_t* cr = c.cr();
    c.fillRoundRect(x, y + 1.5, w, h, r, {0, 0, 0, 0.35});
    c.roundRect(x, y, w, h, r);
    c.vgrad(y, y + h, rgb(8, 12, 10, opacity), rgb(24, 30, 28, opacity));
    cairo_fill(cr);
    // Inset by half the line width of 1.5, so the outer edge of the stroke falls on the panel's
    // edge and does not spill over it.
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    c.set(rim.alpha(0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The sheen ends just before its gradient fades out: at h 100 it covers 3 to 38 and the fade
    // reaches zero at 40, so no edge shows. The radius stays at 1 or more for panels with small
    // corners.
    c.roundRect(x + 3, y + 3, w - 6, h * 0.35, std::max(1.0, r - 3));
    c.vgrad(y, y + h * 0.4, {1, 1, 1, 0.07}, {1, 1, 1, 0});
    cairo_fill(cr);
}

// The stroke is centred on the rectangle, so half of width lies outside it. The drop from light to
// dark gold around the middle of the height gives the look of polished metal.
void Art::goldFrame(const Canvas& c, double x, double y, double w, double h, double r, double width) {
    cairo_t* cr = c.cr();
    c.roundRect(x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.64, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.62, 0.42, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.8, 0.4);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

void Art::star(const Canvas& c, double cx, double cy, double r, const Rgba& col) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up because y grows downwards. Even ones
        // lie on the full radius and odd ones at 0.42 of it, which makes the points and the
        // notches.
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2) ? r * 0.42 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    c.set(col);
    cairo_fill(cr);
}

// Opposite edges show opposite states at the same index, and changing phase from 0 to 1 flips
// every bulb. The glow reaches 7 beyond the rectangle, so the canvas needs that margin. step must
// be above zero, or the loops would not end.
void Art::bulbs(const Canvas& c, double x, double y, double w, double h, double step, int phase) {
    cairo_t* cr = c.cr();
    auto bulb = [&](double bx, double by, bool lit) {
        if (lit) {
            cairo_pattern_t* g = cairo_pattern_create_radial(bx, by, 0, bx, by, 7);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, bx, by, 7, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        cairo_arc(cr, bx, by, 2.6, 0, 2 * M_PI);
        if (lit)
            c.set(rgb(255, 250, 215));
        else
            c.set(rgb(120, 90, 40));
        cairo_fill(cr);
    };
    int i = 0;
    // The 0.1 allows for rounding in the repeated sums, so the corner bulb is not lost. With w 100
    // and step 20 there are six per edge; in phase 0 the top ones at 0, 40 and 80 are lit.
    for (double bx = x; bx <= x + w + 0.1; bx += step, ++i) {
        bulb(bx, y, (i + phase) % 2 == 0);
        bulb(bx, y + h, (i + phase + 1) % 2 == 0);
    }
    i = 1;
    // Starts one step down and stops short of the bottom edge, because the loop above has already
    // drawn the corners.
    for (double by = y + step; by < y + h - 0.1; by += step, ++i) {
        bulb(x, by, (i + phase + 1) % 2 == 0);
        bulb(x + w, by, (i + phase) % 2 == 0);
    }
}

// The body fills the lower 0.55 of h and the shackle is a half circle standing on its top edge. At
// h 40 the body is 31.2 x 22 and starts 2 above the centre.
void Art::padlock(const Canvas& c, double cx, double cy, double h, const Rgba& col) {
    cairo_t* cr = c.cr();
    double bw = h * 0.78, bh = h * 0.55;
    double by = cy + h / 2 - bh;
    cairo_new_path(cr);
    cairo_set_line_width(cr, h * 0.12);
    cairo_arc(cr, cx, by, bw * 0.32, M_PI, 2 * M_PI);
    // Both legs run 2 into the body, which is painted afterwards in the same colour and hides
    // their ends.
    cairo_line_to(cr, cx + bw * 0.32, by + 2);
    cairo_move_to(cr, cx - bw * 0.32, by + 2);
    cairo_line_to(cr, cx - bw * 0.32, by);
    c.set(col);
    cairo_stroke(cr);
    c.roundRect(cx - bw / 2, by, bw, bh, h * 0.08);
    c.set(col);
    cairo_fill(cr);
    cairo_arc(cr, cx, by + bh * 0.42, h * 0.07, 0, 2 * M_PI);
    cairo_rectangle(cr, cx - h * 0.03, by + bh * 0.42, h * 0.06, bh * 0.3);
    c.set(col.darker(0.6));
    cairo_fill(cr);
}

void Art::gearIcon(const Canvas& c, double cx, double cy, double r, const Rgba& col) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        double rr = (i % 4 < 2) ? r * 1.15 : r * 0.85;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the direction of the rim, so the winding rule leaves the hub open. The new
    // sub-path before it prevents a line from the rim to the hub.
    cairo_arc_negative(cr, cx, cy, r * 0.4, 2 * M_PI, 0);
    c.set(col);
    cairo_fill(cr);
}

// Draws handle, basket and frame as one open stroke, whose round joins and caps soften the
// corners.
void Art::cartIcon(const Canvas& c, double cx, double cy, double r, const Rgba& col) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_set_line_width(cr, r * 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 1.2, cy - r * 0.8);
    cairo_line_to(cr, cx - r * 0.8, cy - r * 0.8);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.45);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.45);
    cairo_line_to(cr, cx + r * 1.1, cy - r * 0.45);
    cairo_line_to(cr, cx - r * 0.65, cy - r * 0.45);
    c.set(col);
    cairo_stroke(cr);
    // The stroke has emptied the path but not the source, so the wheels are filled in the same
    // colour.
    cairo_arc(cr, cx - r * 0.3, cy + r * 0.85, r * 0.17, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.7, cy + r * 0.85, r * 0.17, 0, 2 * M_PI);
    cairo_fill(cr);
}
