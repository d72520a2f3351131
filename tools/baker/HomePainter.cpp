/*
 * Draws the home screen's art with cairo: two title frames, light beams and buttons for one sheet,
 * and the background, splash and window icon as loose pictures. The helpers each draw on canvases
 * of their own, and HomePainter::paint files the results in the Output and their keys in the
 * catalog. The splash reuses the lit title, and both the splash and the icon borrow their cards
 * from CardPainter. Canvas y runs down from the top, unlike the design coordinates.
 */
#include "tools/baker/Art.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Painters.h"

#include <cmath>

namespace {
// Adds one button in three looks under the names stem_normal, stem_selected and stem_disabled.
// `selLabel` replaces the words of the selected look only, which lets a toggle show its other
// state there.
void addButton3(Atlas& a, const std::string& stem, int w, int h, const std::string& label, const ButtonStyle& st,
                const std::string& selLabel = "") {
    a.add(stem + "_normal.png", Art::button(w, h, label, st, Look::Normal));
    a.add(stem + "_selected.png", Art::button(w, h, selLabel.empty() ? label : selLabel, st, Look::Selected));
    a.add(stem + "_disabled.png", Art::button(w, h, label, st, Look::Disabled));
}

// the game's name in gold on a marquee; `lit` switches the bulbs and brightens the letters
CanvasPtr title(bool lit) {
    // Both states share this size, so one frame can replace the other without a jump.
    int w = 420, h = 150;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    // The same shape as the plate but 4 px lower, so a dark rim shows beneath it as a shadow.
    c->fillRoundRect(6, 10, w - 12, h - 14, 24, {0, 0, 0, 0.5});
    c->roundRect(6, 6, w - 12, h - 14, 24);
    c->vgrad(6, h, rgb(90, 10, 20), rgb(40, 0, 8));
    cairo_fill(cr);
    Art::goldFrame(*c, 11, 11, w - 22, h - 24, 20, 4);
    Art::bulbs(*c, 24, 24, w - 48, h - 50, 18.6, lit ? 1 : 0);
    // Drops any path left by the drawing above; otherwise it would be stroked and filled together
    // with the letters.
    cairo_new_path(cr);
    c->textPath(Font::SerifBold, 50, "KESTRAVANE", w / 2.0, 62, 0.5, 330);
    c->set({0, 0, 0, 0.7});
    cairo_set_line_width(cr, 6);
    // Keeps the letter path for the gradient fill. The fill covers the inner half of the 6 px
    // line, leaving a 3 px dark edge outside the letters.
    cairo_stroke_preserve(cr);
    // The gradient is placed in canvas coordinates, so it must be moved along with the text.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, 84);
    if (lit) {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.92);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.88, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.6, 0.1);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.9, 0.7, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.45, 0.05);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c->shadowText(Font::SansBold, 19, "V I D E O   P O K E R", w / 2.0, 104, 0.5, 300,
                  lit ? rgb(255, 255, 255) : rgb(230, 220, 200), {0, 0, 0, 0.7});
    return c;
}

// a spotlight beam hanging from its top centre
CanvasPtr light(const Rgba& col) {
    int w = 150, h = 460;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    // The beam widens from 16 px at the lamp to the full 150 at the foot, where the gradient
    // reaches zero alpha and leaves no hard edge.
    cairo_move_to(cr, w / 2.0 - 8, 0);
    cairo_line_to(cr, w / 2.0 + 8, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0.6, col.r, col.g, col.b, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The fill above cleared the path, so the lamp's circle starts a new one.
    cairo_arc(cr, w / 2.0, 6, 7, 0, 2 * M_PI);
    c->set(col.lighter(0.6).alpha(0.9));
    cairo_fill(cr);
    return c;
}

// Heights written as 800 - y turn design heights into canvas ones. The panel's top at design 478
// is canvas 322 and its foot is design 294, so it encloses the hand centred at 363 and the caption
// at 452.
CanvasPtr homeBackground() {
    auto c = makeCanvas(480, 800);
    cairo_t* cr = c->cr();
    Art::felt(*c, rgb(20, 84, 50), 0, 7);
    // the stage for the demonstration hand and its caption
    Art::panel(*c, 14, 800 - 478, 452, 184, 14, rgb(232, 190, 72), 0.45);
    // faint suit pattern in the corners
    for (int i = 0; i < 4; ++i) {
        Art::drawSuit(*c, i, 40 + i * 133, 800 - 40, 30, {1, 1, 1, 0.05});
        // Counting the suits backwards gives each column two different ones: 0 over 3, 1 over 2
        // and so on.
        Art::drawSuit(*c, 3 - i, 40 + i * 133, 800 - 262, 22, {1, 1, 1, 0.05});
    }
    cairo_rectangle(cr, 0, 800 - 64, 480, 64);
    c->vgrad(800 - 64, 800, {0, 0, 0, 0}, {0, 0, 0, 0.35});
    cairo_fill(cr);
    return c;
}

CanvasPtr splash() {
    auto c = makeCanvas(480, 800);
    Art::felt(*c, rgb(22, 70, 44), 0, 3);
    auto t = title(true);
    // 30 centres the 420 px title on the 480 px canvas.
    c->paint(*t, 30, 250);
    // a fanned royal flush under the title
    for (int i = 0; i < 5; ++i) {
        // Ranks run 10, 11, 12, 13 and then 1, the ace; the first argument stays the same, as a
        // flush needs one suit.
        auto card = CardPainter::face(1, i == 0 ? 10 : i == 4 ? 1 : 10 + i);
        cairo_t* cr = c->cr();
        // Without the save and restore each card's turn would add to the last one's and tilt the
        // text below too.
        cairo_save(cr);
        cairo_translate(cr, 240, 600);
        cairo_rotate(cr, (i - 2) * 0.16);
        // The cards turn about a point below them, (240, 600), from -0.32 to 0.32 radians, which
        // spreads the fan; later cards lie over earlier ones.
        c->paint(*card, -37.5, -170);
        cairo_restore(cr);
    }
    c->shadowText(Font::SansBold, 16, "SHUFFLING THE DECK ...", 240, 720, 0.5, 400, rgb(240, 230, 200), {0, 0, 0, 0.6});
    return c;
}
}  // namespace

// The window icon: an ace of spades leaning on a felt disc with a gold rim, drawn to scale at
// any size.
CanvasPtr HomePainter::appIcon(int size) {
    // Lengths are given for a 64 px icon and scaled by k.
    const double k = size / 64.0;
    auto c = makeCanvas(size, size);
    cairo_t* cr = c->cr();
    // The radius leaves room for half the rim: at 64 px it is 30.5, and the 3 px stroke ends at
    // 32, the picture's edge.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1.5 * k, 0, 2 * M_PI);
    c->vgrad(0, size, rgb(30, 110, 64), rgb(12, 58, 32));
    cairo_fill_preserve(cr);
    c->set(rgb(236, 186, 60));
    cairo_set_line_width(cr, 3 * k);
    cairo_stroke(cr);
    auto card = CardPainter::face(1, 1, 0.42 * k);
    cairo_save(cr);
    // Moving the origin to the centre first makes the card turn about its own middle.
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_rotate(cr, -0.18);
    c->paint(*card, -card->width() / 2.0, -card->height() / 2.0);
    cairo_restore(cr);
    return c;
}

// Each style below is changed between calls; a button takes the values its style has when it is
// added, so the order of these lines matters.
void HomePainter::paint(Output& out, const GameData&) {
    Atlas& a = out.atlas("home_all");
    // The sheet goes by three keys, two of which lead to the same PNG.
    catalog().key("home_all_plist", a.plistName(), Catalog::Kind::Sheet);
    catalog().key("home_all_png", a.pngName(), Catalog::Kind::Sheet);
    catalog().key("home_all_img", a.pngName(), Catalog::Kind::Sheet);
    a.add(catalog().frameKey("homepage_kestra_vane_normal", a.stem()), title(false));
    a.add(catalog().frameKey("homepage_kestra_vane_on_normal", a.stem()), title(true));
    a.add("home_light_warm.png", light(rgb(255, 220, 140)));
    a.add("home_light_cool.png", light(rgb(170, 210, 255)));
    ButtonStyle play(rgb(28, 150, 64));
    play.size = 30;
    play.radius = 16;
    addButton3(a, "home_btn_play", 230, 68, "PLAY", play);
    ButtonStyle blue(rgb(34, 96, 196));
    blue.size = 17;
    addButton3(a, "home_btn_help", 140, 48, "HELP", blue);
    addButton3(a, "home_btn_stats", 140, 48, "STATISTICS", blue);
    addButton3(a, "home_btn_highscore", 140, 48, "HIGH SCORE", blue);
    ButtonStyle grey(rgb(70, 84, 100));
    grey.size = 17;
    addButton3(a, "home_btn_sound", 140, 48, "SOUND: ON", grey, "SOUND: OFF");
    // the greyed toggle under the quit dialog while sound is off
    a.add("home_btn_sound_off_disabled.png", Art::button(140, 48, "SOUND: OFF", grey, Look::Disabled));
    addButton3(a, "home_btn_rate", 140, 48, "RATE US", grey);
    addButton3(a, "home_btn_more", 140, 48, "MORE GAMES", grey);
    ButtonStyle gold(rgb(236, 180, 40), rgb(70, 30, 0));
    gold.size = 16;
    addButton3(a, "home_btn_buy", 124, 42, "BUY CHIPS", gold);
    ButtonStyle teal(rgb(22, 120, 130));
    teal.size = 14;
    addButton3(a, "home_btn_recall", 124, 42, "RECENT HANDS", teal);
    // Back to 16 after the longer RECENT HANDS, which is set at 14.
    teal.size = 16;
    addButton3(a, "home_btn_mistakes", 124, 42, "MISTAKES", teal);
    out.picture("bg_home.png", homeBackground());
    out.picture("splash.png", splash());
    out.picture("app_icon.png", appIcon(64));
    catalog().key("app_icon", "app_icon.png", Catalog::Kind::Picture);
}
