/*
 * Draws the pictures of the table screen on cairo canvases and packs them into atlases. Helpers
 * such as `upper` and `flames` return a finished canvas, and the paint methods store it under a
 * frame key that the catalogue gives for the atlas. `paintCommon` fills the sheet shared by the
 * games, `paintVariant` the sheet of one variant, and `paintShine` the one with the win effects.
 * Design y runs upward while a canvas counts down from its top, so `upper` and `lower` convert
 * through a local `py`; together they cover the height `kH`.
 */
#include "tools/baker/Art.h"

#include "Classes/cards/rules/VariantRules.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Design.h"
#include "tools/baker/Painters.h"

#include <cmath>

using namespace design;

namespace {
void sheetKeys(const std::string& stem, const Atlas& a) {
    catalog().key(stem + "_plist", a.plistName(), Catalog::Kind::Sheet);
    catalog().key(stem + "_png", a.pngName(), Catalog::Kind::Sheet);
    catalog().key(stem + "_img", a.pngName(), Catalog::Kind::Sheet);
}

// Adds the looks of one button under a shared stem. The disabled look is stored as `_unselected`,
// which here does not mean the plain state; that is `_normal`. An empty `selectedLabel` repeats
// `label`, and only the hold button passes another word, so it changes to HELD.
void addButton(Atlas& a, const std::string& stem, int w, int h, const std::string& label, ButtonStyle st,
               bool withDisabled, const std::string& selectedLabel = "") {
    a.add(catalog().frameKey(stem + "_normal", a.stem()), Art::button(w, h, label, st, Look::Normal));
    a.add(catalog().frameKey(stem + "_selected", a.stem()),
          Art::button(w, h, selectedLabel.empty() ? label : selectedLabel, st, Look::Selected));
    if (withDisabled)
        a.add(catalog().frameKey(stem + "_unselected", a.stem()), Art::button(w, h, label, st, Look::Disabled));
}

// the flame row of the Double Bonus marquee; `phase` 0 … 2
CanvasPtr flames(int phase) {
    auto c = makeCanvas(480, 44);
    cairo_t* cr = c->cr();
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 26; ++i) {
            // 26 flames 18.6 apart run from 6 to 471. The second layer is shifted by 9, about half
            // a step, and is lower, so its yellow tongues stand in front of the gaps between the
            // red ones.
            double x = 6 + i * 18.6 + (layer ? 9 : 0);
            // The sine term stays between 0 and 1, which keeps heights from 16 to 34, inside the
            // 44 of the canvas. `phase` shifts the sine, so the three frames differ in shape while
            // the feet stay put.
            double h = 16 + 18 * (0.5 + 0.5 * std::sin(i * 1.7 + phase * 2.1 + layer * 0.9));
            if (layer) h *= 0.62;
            double bw = 11;
            double base = 44;
            cairo_new_path(cr);
            cairo_move_to(cr, x - bw, base);
            double sway = 3 * std::sin(i + phase * 1.3);
            cairo_curve_to(cr, x - bw, base - h * 0.5, x - 2 + sway, base - h * 0.7, x + sway, base - h);
            cairo_curve_to(cr, x + 2 + sway, base - h * 0.7, x + bw, base - h * 0.5, x + bw, base);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, base - h, 0, base);
            if (layer == 0) {
                cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.35, 0.05, 0.0);
                cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.4, 0.05, 0.75);
                cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.15, 0.02, 0.9);
            } else {
                cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.5, 0.0);
                cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.3, 0.85);
                cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 0.9);
            }
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The context keeps its own reference to the source, so the pattern can be released
            // here; without this each flame would leak one.
            cairo_pattern_destroy(p);
        }
    }
    return c;
}

// The variant's paytable as a compact grid: one row per paying hand, one column per bet.
void paytableGrid(const Canvas& c, const VariantData& v, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    Art::panel(c, x, y, w, h, 8, v.accent, 0.72);
    // One extra row for the bets. With nine hands and h = 208, a row is (208 - 8) / 10 = 20 high
    // and the text 12; with few hands the cap of 14 stops the text from growing.
    int rows = int(v.rows.size()) + 1;
    double rowH = (h - 8) / rows;
    double fs = std::min(14.0, rowH * 0.6);
    double nameX = x + 10;
    // Plain grid: the table lights the current bet's column and the winning row over it.
    double colW = kGridColW, colX0 = x + w - 5 * colW - 6;
    for (int i = 0; i < 5; ++i) {
        double cx = colX0 + colW * (i + 0.5);
        std::string t = std::to_string(v.ladder[i]) + (i == 0 ? (v.ladder[0] == 1 ? " COIN" : " COINS") : "");
        if (i == 0 && v.ladder[0] == 1) t = "1 COIN";
        c.fitText(Font::CondBold, fs * 0.82, i == 0 ? t : std::to_string(v.ladder[i]), cx, y + 4 + rowH * 0.5, 0.5,
                  colW - 4, v.accent);
    }
    c.fitText(Font::CondBold, fs * 0.82, "BET", nameX, y + 4 + rowH * 0.5, 0, 80, v.accent);
    for (size_t r = 0; r < v.rows.size(); ++r) {
        double ry = y + 4 + rowH * (r + 1);
        if (r % 2 == 0) c.fillRoundRect(x + 4, ry, w - 8, rowH, 3, {1, 1, 1, 0.05});
        const PayRow& row = v.rows[r];
        // The first row is inked as the top hand and its last bet is brightest, so `v.rows` has to
        // start with the best hand and the ladder to end with the highest bet.
        Rgba ink = r == 0 ? rgb(255, 226, 120) : rgb(238, 238, 230);
        c.fitText(Font::CondBold, fs, row.name, nameX, ry + rowH * 0.5, 0, colX0 - nameX - 4, ink);
        for (int i = 0; i < 5; ++i) {
            long pay = v.pay(row, v.ladder[i]);
            Rgba col = (r == 0 && i == 4) ? rgb(255, 210, 60) : ink;
            c.fitText(Font::CondBold, fs, std::to_string(pay), colX0 + colW * (i + 0.5), ry + rowH * 0.5, 0.5, colW - 6,
                      col);
        }
    }
    cairo_set_line_width(cr, 1);
    c.set(v.accent.alpha(0.35));
    // Five lines, at the left edge of each bet column; the first divides the names from the pays.
    // The half unit centres a 1-wide line on a pixel when the edge is a whole number.
    for (int i = 0; i <= 4; ++i) {
        cairo_move_to(cr, colX0 + colW * i + 0.5, y + 6);
        cairo_line_to(cr, colX0 + colW * i + 0.5, y + h - 6);
    }
    cairo_stroke(cr);
}

CanvasPtr upper(const VariantData& v) {
    int h = int(kH - kUpperBottom);
    auto c = makeCanvas(480, h);
    cairo_t* cr = c->cr();
    auto py = [](double screenY) { return kH - screenY; };  // picture row of a design y
    Art::felt(*c, v.felt, 0, v.id);
    // top bar: a dark rail with an accent edge
    cairo_rectangle(cr, 0, 0, 480, py(740));
    c->vgrad(0, py(740), rgb(0, 0, 0, 0.62), rgb(0, 0, 0, 0.42));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, py(740), 480, 2);
    c->set(v.accent.alpha(0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, py(740) + 2, 480, 6);
    c->vgrad(py(740) + 2, py(740) + 8, {0, 0, 0, 0.35}, {0, 0, 0, 0});
    cairo_fill(cr);
    // marquee title
    double ty = py(kTitleY);
    // The dark copy goes first and 1.5 lower, so the real title covers all but its lower rim.
    cairo_new_path(cr);
    c->textPath(Font::SerifBold, 30, v.title, 240, ty + 1.5, 0.5, 440);
    c->set({0, 0, 0, 0.6});
    cairo_fill(cr);
    cairo_new_path(cr);
    c->textPath(Font::SerifBold, 30, v.title, 240, ty, 0.5, 440);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ty - 14, 0, ty + 14);
    Rgba a = v.accent;
    cairo_pattern_add_color_stop_rgb(g, 0, a.lighter(0.6).r, a.lighter(0.6).g, a.lighter(0.6).b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, a.darker(0.3).r, a.darker(0.3).g, a.darker(0.3).b);
    cairo_set_source(cr, g);
    // Preserving the path lets the same letters be outlined below; a plain fill would clear it and
    // the stroke would draw nothing.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    c->set({0, 0, 0, 0.45});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // paytable grid
    paytableGrid(*c, v, kGridX, py(kGridTop), kGridW, kGridTop - kGridBottom);
    // message strip: a recessed groove for the reward caption
    double sy = py(421), sh = 38;
    c->roundRect(60, sy, 360, sh, 10);
    c->vgrad(sy, sy + sh, rgb(0, 0, 0, 0.55), rgb(0, 0, 0, 0.3));
    cairo_fill(cr);
    c->roundRect(60.5, sy + 0.5, 359, sh - 1, 10);
    c->set(v.accent.alpha(0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c;
}

CanvasPtr lower(const VariantData& v) {
    int h = int(kUpperBottom);
    auto c = makeCanvas(480, h);
    cairo_t* cr = c->cr();
    auto py = [](double screenY) { return kUpperBottom - screenY; };
    // The offset is the height of the upper picture, where `upper` passes 0, since this canvas
    // starts that far down the screen.
    Art::felt(*c, v.felt, kH - kUpperBottom, v.id + 100);
    // card slots: faint printed outlines on the felt
    for (double cx : kCardX) {
        // The slot is 2 larger than the card and starts 1 further up and left, so a card centred
        // on (`cx`, `kCardY`) leaves an even margin of 1. Dividing by 2.0 keeps the half of an odd
        // card size.
        double x = cx - CardPainter::W / 2.0 - 1, y = py(kCardY + CardPainter::H / 2.0) - 1;
        c->roundRect(x, y, CardPainter::W + 2, CardPainter::H + 2, 7);
        c->set({0, 0, 0, 0.18});
        cairo_fill_preserve(cr);
        c->set(v.accent.alpha(0.3));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // read-out panels
    struct P {
        const double* span;
        const char* word;
    };
    const P panels[3] = {{kWinPanel, "WIN"}, {kBetPanel, "BET"}, {kCreditPanel, "CREDITS"}};
    for (const P& p : panels) {
        double x = p.span[0], w = p.span[1] - p.span[0];
        // Half the height is added before the flip, because up is positive in design y and the
        // panel is drawn from its top edge.
        double y = py(kReadoutY + kReadoutH / 2);
        Art::panel(*c, x, y, w, kReadoutH, 7, v.accent, 0.85);
        c->fitText(Font::CondBold, 10, p.word, x + 8, y + 9, 0, 60, v.accent);
    }
    // console rail for the bottom buttons
    double ry = py(146), rh = 80;
    // Starting at -10 with a width of 500 pushes 10 of the 14 units of corner rounding off each
    // side, so the rail seems to run past the screen.
    c->roundRect(-10, ry, 500, rh, 14);
    c->vgrad(ry, ry + rh, rgb(0, 0, 0, 0.42), rgb(0, 0, 0, 0.22));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, ry, 480, 1.5);
    c->set(v.accent.alpha(0.55));
    cairo_fill(cr);
    return c;
}

// The tutorial arrow, pointing down. It stands on top of the button it points at, so it must fit
// between the bottom buttons (top edge at 137) and the read-out panels (from 165) with room for
// its 2-point bob: 24 points high.
CanvasPtr arrow() {
    auto c = makeCanvas(40, 24);
    cairo_t* cr = c->cr();
    auto path = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 13, 1.5 + dy);
        cairo_line_to(cr, 27, 1.5 + dy);
        cairo_line_to(cr, 27, 9.5 + dy);
        cairo_line_to(cr, 37.5, 9.5 + dy);
        cairo_line_to(cr, 20, 21.5 + dy);
        cairo_line_to(cr, 2.5, 9.5 + dy);
        cairo_line_to(cr, 13, 9.5 + dy);
        cairo_close_path(cr);
    };
    // The shadow uses the same outline 1.5 lower; its tip comes to 21.5 + 1.5 = 23, still inside
    // the 24-high canvas.
    path(1.5);
    c->set({0, 0, 0, 0.4});
    cairo_fill(cr);
    path(0);
    c->vgrad(0, 24, rgb(255, 246, 150), rgb(250, 170, 20));
    cairo_fill_preserve(cr);
    c->set(rgb(120, 60, 0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

CanvasPtr loseMask() {
    int w = 480, h = 132;
    auto c = makeCanvas(w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    // The stops at 0.08 and 0.92 put a soft edge of about 10.6 units at the top and bottom of the
    // 132; between them the darkening is even.
    cairo_pattern_add_color_stop_rgba(p, 0.08, 0, 0, 0, 0.42);
    cairo_pattern_add_color_stop_rgba(p, 0.92, 0, 0, 0, 0.42);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_rectangle(c->cr(), 0, 0, w, h);
    cairo_set_source(c->cr(), p);
    cairo_fill(c->cr());
    cairo_pattern_destroy(p);
    return c;
}

CanvasPtr popup(const VariantData& v) {
    int w = 400, h = 112;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    // The shadow box ends at 111 and the body drawn over it at 106, so 5 units of shadow show
    // along the bottom.
    c->fillRoundRect(3, 5, w - 6, h - 6, 16, {0, 0, 0, 0.45});
    c->roundRect(3, 2, w - 6, h - 8, 16);
    c->vgrad(2, h, v.felt.lighter(0.15), v.felt.darker(0.4));
    cairo_fill(cr);
    Art::goldFrame(*c, 6, 5, w - 12, h - 14, 13, 3);
    Art::star(*c, 36, 50, 16, v.accent);
    Art::star(*c, w - 36, 50, 16, v.accent);
    c->shadowText(Font::SansBold, 15, "NEW GAME UNLOCKED!", w / 2.0, 30, 0.5, 300, rgb(255, 255, 255), {0, 0, 0, 0.6});
    c->shadowText(Font::SerifBold, 26, v.title, w / 2.0, 66, 0.5, 290, v.accent.lighter(0.2), {0, 0, 0, 0.7});
    return c;
}

CanvasPtr shine(int rays, double size) {
    int d = int(size);
    auto c = makeCanvas(d, d);
    cairo_t* cr = c->cr();
    double cx = d / 2.0, r = d / 2.0;
    for (int i = 0; i < rays; ++i) {
        // Rays are spaced 2 pi / `rays` apart and fill 27.5 % of that: with 12 rays, 8.25 degrees
        // out of 30. The rest stays transparent.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays * 0.55;
        cairo_move_to(cr, cx, cx);
        cairo_arc(cr, cx, cx, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cx, 0, cx, cx, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.75, 0.34);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.9, 0.55, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

// Draws one frame of a sign that has two phases. `phase` goes to the bulbs and picks the gradient
// of the letters, while the layout stays equal, so the two frames can be swapped in place. `body`
// tints the board.
CanvasPtr banner(const std::string& word, const std::string& sub, int phase, const Rgba& body) {
    int w = 440, h = 170;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->fillRoundRect(4, 8, w - 8, h - 10, 22, {0, 0, 0, 0.5});
    c->roundRect(4, 4, w - 8, h - 10, 22);
    c->vgrad(4, h, body.lighter(0.2), body.darker(0.45));
    cairo_fill(cr);
    Art::goldFrame(*c, 9, 9, w - 18, h - 20, 18, 4);
    Art::bulbs(*c, 22, 22, w - 44, h - 46, 19.7, phase);
    cairo_new_path(cr);
    c->textPath(Font::SerifBold, 50, word, w / 2.0, 70, 0.5, 340);
    c->set({0, 0, 0, 0.6});
    cairo_set_line_width(cr, 6);
    // Stroked before it is filled, so the letters cover the inner half of the 6-wide line and 3
    // units remain around them.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 48, 0, 92);
    if (phase == 0) {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.98, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.82, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.5, 0.05);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.7, 0.2);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c->shadowText(Font::SansBold, 17, sub, w / 2.0, 118, 0.5, 330, rgb(255, 255, 255), {0, 0, 0, 0.7});
    return c;
}
}  // namespace

// Draws the ribbon for one caption, coloured by `cap.style`. A style other than win, big or prompt
// falls through to the grey set, so a misspelt one draws plainly rather than failing.
CanvasPtr TablePainter::caption(const Caption& cap) {
    int w = 300, h = 34;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    Rgba body, ink, edge;
    if (cap.style == "win") {
        body = rgb(250, 200, 60);
        ink = rgb(110, 20, 10);
        edge = rgb(150, 90, 10);
    } else if (cap.style == "big") {
        body = rgb(200, 24, 40);
        ink = rgb(255, 226, 110);
        edge = rgb(255, 210, 90);
    } else if (cap.style == "prompt") {
        body = rgb(30, 80, 170);
        ink = rgb(255, 255, 255);
        edge = rgb(150, 200, 255);
    } else {
        body = rgb(40, 52, 60);
        ink = rgb(226, 232, 236);
        edge = rgb(140, 160, 170);
    }
    // The ends are notched: the middle points lie 10 units inside the corners. Called twice, for
    // the shadow 1.5 lower and then for the body.
    auto ribbon = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 2, 3 + dy);
        cairo_line_to(cr, w - 2, 3 + dy);
        cairo_line_to(cr, w - 12, h / 2.0 + dy);
        cairo_line_to(cr, w - 2, h - 3 + dy);
        cairo_line_to(cr, 2, h - 3 + dy);
        cairo_line_to(cr, 12, h / 2.0 + dy);
        cairo_close_path(cr);
    };
    ribbon(1.5);
    c->set({0, 0, 0, 0.4});
    cairo_fill(cr);
    ribbon(0);
    c->vgrad(3, h - 3, body.lighter(0.3), body.darker(0.15));
    cairo_fill_preserve(cr);
    c->set(edge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 14, 5, w - 28, 1);
    c->set({1, 1, 1, 0.35});
    cairo_fill(cr);
    if (cap.style == "big") {
        Art::star(*c, 26, h / 2.0, 7, ink);
        Art::star(*c, w - 26, h / 2.0, 7, ink);
    }
    // The text gets 230 of the 300 units, which leaves 35 at each end for the notches and stars.
    // Dark ink on the gold ribbon takes a light shadow; the light inks of the other styles take a
    // dark one.
    c->shadowText(Font::CondBold, 20, cap.words, w / 2.0, h / 2.0, 0.5, w - 70, ink,
                  cap.style == "win" ? Rgba{1, 1, 1, 0.5} : Rgba{0, 0, 0, 0.55});
    return c;
}

// Fills one sheet for all variants. Captions and popups come from the game data, so a new entry
// there adds its frame without a change here.
void TablePainter::paintCommon(Output& out, const GameData& data) {
    Atlas& a = out.atlas("play_bg");
    sheetKeys("play_bg", a);
    ButtonStyle blue{rgb(34, 96, 196)}, red{rgb(196, 32, 40)}, green{rgb(28, 150, 64)};
    blue.size = red.size = green.size = 22;
    addButton(a, "gamepage_btn_betone", kBottomW, kBottomH, "BET ONE", blue, true);
    addButton(a, "gamepage_btn_betmax", kBottomW, kBottomH, "BET MAX", red, true);
    addButton(a, "gamepage_btn_deal", kBottomW, kBottomH, "DEAL/DRAW", green, true);
    ButtonStyle amber{rgb(236, 170, 30), rgb(70, 30, 0)};
    amber.size = 17;
    amber.radius = 9;
    addButton(a, "gamepage_btn_hold", kHoldW, kHoldH, "HOLD", amber, true, "HELD");
    ButtonStyle grey{rgb(70, 84, 100)};
    a.add(catalog().frameKey("gamepage_btn_setting_normal", a.stem()),
          Art::roundButton(kSettingD, grey, Look::Normal, Art::gearIcon));
    a.add(catalog().frameKey("gamepage_btn_setting_selected", a.stem()),
          Art::roundButton(kSettingD, grey, Look::Selected, Art::gearIcon));
    a.add(catalog().frameKey("gamepage_bg_mark_normal", a.stem()), loseMask());
    a.add(catalog().frameKey("gamepage_btn_arrow_normal", a.stem()), arrow());
    for (const Caption& cap : data.captions.all()) a.add(catalog().frameKey(cap.key, a.stem()), caption(cap));
    // A null `unlockPopup` means the variant has no popup picture and is skipped.
    for (const VariantData& v : data.variants)
        if (const char* key = v.rules->pictures.unlockPopup) a.add(catalog().frameKey(key, a.stem()), popup(v));
    // Key numbers start at 1 and phases at 0: `gamepage_bg_fire1_normal` holds phase 0.
    for (int i = 0; i < 3; ++i)
        a.add(catalog().frameKey("gamepage_bg_fire" + std::to_string(i + 1) + "_normal", a.stem()), flames(i));
}

void TablePainter::paintVariant(Output& out, const VariantData& v) {
    const VariantPictures& keys = v.rules->pictures;
    // The sheet number alone tells one variant's atlas name from another's, so two variants need
    // different numbers.
    std::string stem = "play_item" + std::to_string(keys.sheet);
    Atlas& a = out.atlas(stem);
    sheetKeys(stem, a);
    a.add(catalog().frameKey(keys.upKey, stem), upper(v));
    a.add(catalog().frameKey(keys.downKey, stem), lower(v));
    ButtonStyle st{v.felt.lighter(0.25).saturate(1.2)};
    st.size = 18;
    st.radius = 10;
    a.add(catalog().frameKey(keys.backNormal(), stem), Art::button(kBackW, kBackH, "BACK", st, Look::Normal));
    a.add(catalog().frameKey(keys.backSelected(), stem), Art::button(kBackW, kBackH, "BACK", st, Look::Selected));
    ButtonStyle pt{v.accent.darker(0.25), v.accent.lighter(0.0).mix(rgb(0, 0, 0), 0.8)};
    // Weighs the base colour by perceived brightness and picks the ink that contrasts. A base of
    // (0.8, 0.6, 0.2) gives 0.24 + 0.354 + 0.022 = 0.616, above 0.5, so the text is dark.
    pt.ink = (0.3 * pt.base.r + 0.59 * pt.base.g + 0.11 * pt.base.b) > 0.5 ? rgb(30, 20, 10) : rgb(255, 255, 255);
    pt.size = 18;
    pt.radius = 10;
    a.add(catalog().frameKey(keys.paytableNormal(), stem),
          Art::button(kPaytableBtnW, kPaytableBtnH, "PAYTABLE", pt, Look::Normal));
    a.add(catalog().frameKey(keys.paytableSelected(), stem),
          Art::button(kPaytableBtnW, kPaytableBtnH, "PAYTABLE", pt, Look::Selected));
}

void TablePainter::paintShine(Output& out) {
    Atlas& a = out.atlas("play_shine");
    sheetKeys("play_shine", a);
    a.add(catalog().frameKey("gamepage_bg_shine_normal", a.stem()), shine(12, 240));
    a.add(catalog().frameKey("gamepage_bg_4shine_normal", a.stem()), shine(4, 240));
    a.add(catalog().frameKey("gamepage_bg_8shine_normal", a.stem()), shine(8, 240));
    Rgba purple = rgb(120, 20, 110), blue = rgb(20, 50, 140);
    a.add(catalog().frameKey("win_royal_jackpot1", a.stem()),
          banner("JACKPOT!", "ROYAL FLUSH AT THE MAXIMUM BET", 0, purple));
    a.add(catalog().frameKey("win_royal_jackpot2", a.stem()),
          banner("JACKPOT!", "ROYAL FLUSH AT THE MAXIMUM BET", 1, purple));
    // The 250 is fixed text, not read from the paytable, so a changed royal flush pay has to be
    // edited here too.
    a.add(catalog().frameKey("win_royal_flush1", a.stem()),
          banner("ROYAL FLUSH!", "250 COINS FOR EVERY COIN BET", 0, blue));
    a.add(catalog().frameKey("win_royal_flush2", a.stem()),
          banner("ROYAL FLUSH!", "250 COINS FOR EVERY COIN BET", 1, blue));
}
