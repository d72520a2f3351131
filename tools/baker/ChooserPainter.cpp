/*
 * Draws the game chooser with Cairo: background, carousel items, page dots, buttons, dialogs and
 * the unlock offer. The drawing helpers return finished canvases and touch neither the catalog nor
 * the output. paintPage() and paintItems() name those canvases and hand them over, frames to the
 * choose_page atlas and loose pictures to Output. Both ask for the atlas by the same name, so a
 * change of that name has to be made in both. Canvas y runs down from the top edge, while layout
 * positions count from the bottom.
 */
#include "tools/baker/Art.h"

#include "Classes/cards/rules/VariantRules.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Painters.h"

#include <algorithm>
#include <cmath>

namespace {
// the hand fanned on each game's picture: (suit, number) x 5
const int kHands[8][5][2] = {
    {{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 1}},  // royal flush
    {{3, 10}, {2, 10}, {0, 10}, {1, 10}, {1, 13}}, {{2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}},
    {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {1, 8}},      {{2, 2}, {3, 2}, {0, 2}, {1, 2}, {0, 13}},
    {{2, 2}, {3, 2}, {0, 2}, {1, 2}, {1, 1}},      {{2, 1}, {3, 1}, {0, 1}, {1, 1}, {0, 13}},
    {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {3, 3}},
};

// Width of the middle column that holds every caption of a carousel item.
constexpr double kCaptionWidth = 180;

// Puts a comma before a digit when the digits left, itself included, are a multiple of three. For
// 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The test on i keeps a
// comma from leading, as it would in 100000.
std::string thousands(long v) {
    std::string s = std::to_string(v), out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i && (s.size() - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return out;
}

// Paints one carousel picture from back to front. Both states share the shadow, felt, frame, title
// and hand; after that the locked one gets a dark layer and the lock box in place of the bet range
// and play button.
CanvasPtr item(const VariantData& v, bool locked) {
    int w = 300, h = 470;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->fillRoundRect(4, 8, w - 8, h - 10, 24, {0, 0, 0, 0.5});
    {
        // The felt is drawn on a canvas of its own and painted through a rounded clip, which cuts
        // its square corners. cairo_restore() drops the clip again, or it would cut all later
        // drawing.
        Canvas felt(w - 8, h - 10);
        Art::felt(felt, v.felt, 150, v.id + 7);
        cairo_save(cr);
        c->roundRect(4, 4, w - 8, h - 10, 24);
        cairo_clip(cr);
        c->paint(felt, 4, 4);
        cairo_restore(cr);
    }
    Art::goldFrame(*c, 8, 8, w - 16, h - 18, 20, 4);
    c->roundRect(14, 14, w - 28, h - 30, 16);
    c->set(v.accent.alpha(0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // title plate
    c->roundRect(26, 30, w - 52, 82, 12);
    c->vgrad(30, 112, rgb(0, 0, 0, 0.55), rgb(0, 0, 0, 0.3));
    cairo_fill(cr);
    // Every caption stays inside the middle column of the card: a neighbour of the centre item
    // shows only its outer 56 points at the screen's edge, and no cut-off word should show there.
    const double cols = kCaptionWidth;
    std::string t = v.title, l1 = t, l2;
    size_t sp = t.rfind(' ');
    // Titles of up to nine characters, or without a space, stay on one line. Otherwise the break
    // is the first space from just before the middle on, or the last space if none follows. In
    // "JACKS OR BETTER" (15 characters) the search starts at 7 - 2 = 5 and finds a space there,
    // giving "JACKS" and "OR BETTER". The minimum of ten characters also keeps size() / 2 - 2 from
    // wrapping below zero.
    if (t.size() > 9 && sp != std::string::npos) {
        size_t mid = t.find(' ', t.size() / 2 - 2);
        if (mid == std::string::npos) mid = sp;
        l1 = t.substr(0, mid);
        l2 = t.substr(mid + 1);
    }
    if (l2.empty())
        c->shadowText(Font::SerifBold, 32, l1, w / 2.0, 71, 0.5, cols, v.accent.lighter(0.25), {0, 0, 0, 0.7});
    else {
        // both lines at one size: the size at which the wider of them fits
        const double wide = std::max(c->textWidth(Font::SerifBold, 28, l1), c->textWidth(Font::SerifBold, 28, l2));
        const double size = wide > cols ? 28 * cols / wide : 28;
        c->shadowText(Font::SerifBold, size, l1, w / 2.0, 53, 0.5, cols, v.accent.lighter(0.25), {0, 0, 0, 0.7});
        c->shadowText(Font::SerifBold, size, l2, w / 2.0, 89, 0.5, cols, v.accent.lighter(0.25), {0, 0, 0, 0.7});
    }
    // the signature hand, fanned
    for (int i = 0; i < 5; ++i) {
        // The row is v.n - 1, so v.n must lie in 1 to 8, and a further game needs its own row in
        // kHands.
        auto card = CardPainter::face(kHands[v.n - 1][i][0], kHands[v.n - 1][i][1]);
        cairo_save(cr);
        // The five cards turn about the point (150, 330), below their bottom edges at -175 + 114 =
        // -61. The move has to come before the turn, or they would turn about the canvas corner.
        // Save and restore keep one card's turn from adding to the next.
        cairo_translate(cr, w / 2.0, 330);
        cairo_rotate(cr, (i - 2) * 0.2);
        c->fillRoundRect(-37.5 + 2, -175 + 3, 75, 114, 6, {0, 0, 0, 0.3});
        c->paint(*card, -37.5, -175);
        cairo_restore(cr);
    }
    if (v.wild && !locked) {
        c->fillRoundRect(w / 2.0 - 70, 296, 140, 24, 12, rgb(150, 220, 60));
        c->fitText(Font::SansBold, 13, "DEUCES ARE WILD", w / 2.0, 308, 0.5, 130, rgb(20, 50, 0));
    }
    // facts
    char bets[64];
    std::snprintf(bets, sizeof bets, "BET %d TO %d COINS", v.ladder[0], v.ladder[4]);
    if (!locked) {
        c->shadowText(Font::SansBold, 15, bets, w / 2.0, 342, 0.5, cols, rgb(240, 240, 230), {0, 0, 0, 0.6});
        c->shadowText(Font::SansBold, 13, "ROYAL FLUSH JACKPOT", w / 2.0, 368, 0.5, cols, v.accent, {0, 0, 0, 0.6});
        c->shadowText(Font::SerifBold, 30, thousands(v.jackpot), w / 2.0, 396, 0.5, cols, rgb(255, 226, 110),
                      {0, 0, 0, 0.7});
        c->fillRoundRect(w / 2.0 - 80, 420, 160, 28, 14, v.accent);
        c->fitText(Font::SansBold, 14, "TAP TO PLAY", w / 2.0, 434, 0.5, 150, rgb(30, 20, 10));
    } else {
        // the jackpot below the lock box, where nothing shows through the box
        c->shadowText(Font::SansBold, 13, "ROYAL FLUSH JACKPOT", w / 2.0, 392, 0.5, cols, v.accent, {0, 0, 0, 0.6});
        c->shadowText(Font::SerifBold, 30, thousands(v.jackpot), w / 2.0, 420, 0.5, cols, rgb(255, 226, 110),
                      {0, 0, 0, 0.7});
        // The dark layer covers everything drawn so far, jackpot included, and follows the felt's
        // rounded outline. The box, padlock and captions come after it to stay bright.
        c->roundRect(4, 4, w - 8, h - 10, 24);
        c->set({0.05, 0.05, 0.08, 0.6});
        cairo_fill(cr);
        // The box is as wide as the caption column, x 60 to 240, and ends at y 374, above the
        // jackpot caption at 392.
        const double bx = (w - cols) / 2, bw = cols, by = 256, bh = 118, pad = 10;
        c->roundRect(bx, by, bw, bh, 14);
        c->set({0, 0, 0, 0.78});
        cairo_fill(cr);
        Art::padlock(*c, w / 2.0, 200, 86, rgb(236, 200, 90));
        c->shadowText(Font::SansBold, 26, "LOCKED", w / 2.0, by + 24, 0.5, bw - 2 * pad, rgb(255, 255, 255),
                      {0, 0, 0, 0.7});
        c->shadowText(Font::SansBold, 15, "REACH LEVEL " + std::to_string(v.unlockLevel), w / 2.0, by + 56, 0.5,
                      bw - 2 * pad, rgb(255, 226, 110), {0, 0, 0, 0.7});
        c->shadowText(Font::Sans, 13, "or tap to unlock", w / 2.0, by + 80, 0.5, bw - 2 * pad, rgb(230, 230, 230),
                      {0, 0, 0, 0.7});
        // The price is painted text, here and in offer(); a new price means changing both.
        c->shadowText(Font::Sans, 13, "for 1000 credits", w / 2.0, by + 98, 0.5, bw - 2 * pad, rgb(230, 230, 230),
                      {0, 0, 0, 0.7});
    }
    return c;
}

// Draws one page dot: a padlock for a locked game, a disc for an open one. Selection adds a glow
// and brighter colours and makes the disc larger, so the four argument pairs give four pictures.
CanvasPtr dot(bool locked, bool selected) {
    int d = 24;
    auto c = makeCanvas(d, d);
    cairo_t* cr = c->cr();
    double cx = d / 2.0;
    if (selected) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cx, 0, cx, cx, 12);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    if (locked) {
        Art::padlock(*c, cx, cx, 14, selected ? rgb(255, 220, 90) : rgb(170, 170, 170, 0.8));
    } else {
        cairo_arc(cr, cx, cx, selected ? 6.5 : 5, 0, 2 * M_PI);
        c->set(selected ? rgb(255, 226, 110) : rgb(220, 220, 220, 0.55));
        // The preserving fill keeps the arc for the outline; cairo_fill() would clear the path and
        // leave cairo_stroke() nothing to draw.
        cairo_fill_preserve(cr);
        c->set(selected ? rgb(160, 100, 10) : rgb(60, 60, 60, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return c;
}

// a dialog panel with its heading and lines of text (buttons and values are separate nodes)
CanvasPtr dialog(const std::string& head, const std::string& l1, const std::string& l2, int h) {
    // Texts sit at fixed distances from the top, so a larger h only adds free room below them, as
    // in the exchange panel with its 240 against 200 for the others.
    int w = 380;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->fillRoundRect(4, 8, w - 8, h - 10, 20, {0, 0, 0, 0.5});
    c->roundRect(4, 4, w - 8, h - 10, 20);
    c->vgrad(4, h, rgb(30, 60, 110), rgb(12, 24, 50));
    cairo_fill(cr);
    Art::goldFrame(*c, 8, 8, w - 16, h - 18, 16, 3);
    c->shadowText(Font::SansBold, 22, head, w / 2.0, 40, 0.5, w - 50, rgb(255, 226, 110), {0, 0, 0, 0.7});
    c->shadowText(Font::Sans, 15, l1, w / 2.0, 78, 0.5, w - 50, rgb(240, 240, 240), {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 15, l2, w / 2.0, 102, 0.5, w - 50, rgb(240, 240, 240), {0, 0, 0, 0.6});
    (void)cr;
    return c;
}

CanvasPtr chooserBackground() {
    auto c = makeCanvas(480, 800);
    cairo_t* cr = c->cr();
    Art::felt(*c, rgb(24, 50, 70), 0, 21);
    // info bar at the top: two rows
    cairo_rectangle(cr, 0, 0, 480, 96);
    c->vgrad(0, 96, rgb(0, 0, 0, 0.65), rgb(0, 0, 0, 0.4));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 96, 480, 2);
    c->set(rgb(232, 190, 72, 0.9));
    cairo_fill(cr);
    Art::panel(*c, 116, 10, 248, 38, 8, rgb(232, 190, 72), 0.8);
    c->fitText(Font::CondBold, 11, "CREDITS", 126, 29, 0, 60, rgb(232, 190, 72));
    c->fitText(Font::CondBold, 12, "LEVEL", 14, 72, 0, 50, rgb(232, 190, 72));
    Art::panel(*c, 54, 58, 46, 28, 6, rgb(232, 190, 72), 0.8);
    // experience bar groove
    c->roundRect(110, 62, 226, 20, 10);
    c->set(rgb(0, 0, 0, 0.6));
    cairo_fill_preserve(cr);
    c->set(rgb(232, 190, 72, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // the free-credits read-out (or the note that none are due) is a frame of its own, right of
    // the experience bar: see bonusTimer() and bonusNone()
    // a soft spotlight behind the carousel
    cairo_pattern_t* g = cairo_pattern_create_radial(240, 330, 20, 240, 330, 300);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // The rectangle starts at y 100 to keep the light off the info bar, and ends at 660, past y
    // 630 where it has faded out.
    cairo_rectangle(cr, 0, 100, 480, 560);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c->shadowText(Font::Sans, 12, "swipe to choose a game", 240, 800 - 226, 0.5, 300, rgb(220, 220, 220, 0.8),
                  {0, 0, 0, 0.5});
    return c;
}

// "FREE CREDITS IN [mm] MIN": the caption and the panel behind the minutes label, 100 x 40; the
// layout centres it at (394, 724), so the panel's centre falls on the label at (369, 717).
CanvasPtr bonusTimer() {
    auto c = makeCanvas(100, 40);
    c->fitText(Font::CondBold, 10, "FREE CREDITS IN", 2, 10, 0, 90, rgb(232, 190, 72));
    // The panel's centre is (2 + 23, 16 + 11) = (25, 27), which is 25 left of and 7 below the
    // canvas centre (50, 20). From (394, 724) with y upwards that gives (369, 717), so moving the
    // panel means moving the label too.
    Art::panel(*c, 2, 16, 46, 22, 5, rgb(232, 190, 72), 0.8);
    c->fitText(Font::CondBold, 11, "MIN", 54, 27, 0, 40, rgb(232, 190, 72));
    return c;
}

// The timer while the balance is at the cap: the same panel and minutes, its caption noting
// that free credits come only below 500.
CanvasPtr bonusNone() {
    auto c = makeCanvas(100, 40);
    c->fitText(Font::CondBold, 10, "BELOW 500: FREE IN", 2, 10, 0, 96, rgb(232, 190, 72));
    // Keep this panel where bonusTimer() has it, so that the minutes label fits both frames.
    Art::panel(*c, 2, 16, 46, 22, 5, rgb(232, 190, 72), 0.8);
    c->fitText(Font::CondBold, 11, "MIN", 54, 27, 0, 40, rgb(232, 190, 72));
    return c;
}

CanvasPtr expBar() {
    auto c = makeCanvas(220, 14);
    c->roundRect(0, 0, 220, 14, 7);
    c->vgrad(0, 14, rgb(150, 240, 120), rgb(30, 150, 40));
    cairo_fill(c->cr());
    c->roundRect(3, 2, 214, 4, 2);
    c->set({1, 1, 1, 0.35});
    cairo_fill(c->cr());
    return c;
}

CanvasPtr badge() {
    auto c = makeCanvas(24, 24);
    // Radius 11 plus half the 1.5 outline is 11.75, just inside the 12 from centre to edge, so the
    // ring is not cut.
    cairo_arc(c->cr(), 12, 12, 11, 0, 2 * M_PI);
    c->vgrad(0, 24, rgb(255, 90, 80), rgb(190, 20, 20));
    cairo_fill_preserve(c->cr());
    c->set(rgb(255, 255, 255));
    cairo_set_line_width(c->cr(), 1.5);
    cairo_stroke(c->cr());
    return c;
}

CanvasPtr offer() {
    auto c = makeCanvas(480, 800);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 480, 800);
    c->set({0, 0, 0, 0.6});
    cairo_fill(cr);
    // 610 counts from the bottom edge, which puts the panel at y 190 to 440. The last text is at
    // 340 and the buttons are pictures of their own, so the lower part stays free.
    double top = 800 - 610, h = 250;
    c->fillRoundRect(34, top + 6, 412, h, 22, {0, 0, 0, 0.5});
    c->roundRect(34, top, 412, h, 22);
    c->vgrad(top, top + h, rgb(110, 20, 30), rgb(50, 6, 14));
    cairo_fill(cr);
    Art::goldFrame(*c, 39, top + 5, 402, h - 10, 18, 3);
    Art::padlock(*c, 240, top + 44, 44, rgb(236, 200, 90));
    c->shadowText(Font::SansBold, 24, "UNLOCK THIS GAME?", 240, top + 96, 0.5, 380, rgb(255, 255, 255), {0, 0, 0, 0.7});
    c->shadowText(Font::Sans, 16, "Open it now for 1000 credits,", 240, top + 128, 0.5, 380, rgb(240, 230, 210),
                  {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 16, "or keep playing to reach its level.", 240, top + 150, 0.5, 380, rgb(240, 230, 210),
                  {0, 0, 0, 0.6});
    return c;
}
}  // namespace

void ChooserPainter::paintPage(Output& out, const GameData&) {
    Atlas& a = out.atlas("choose_page");
    catalog().key("choose_page_plist", a.plistName(), Catalog::Kind::Sheet);
    catalog().key("choose_page_png", a.pngName(), Catalog::Kind::Sheet);
    catalog().key("choose_page_img", a.pngName(), Catalog::Kind::Sheet);
    // Go by the arguments of dot(), as the endings differ in sense: point_on is the selected disc,
    // but lock_on is the padlock without selection.
    a.add(catalog().frameKey("chosepage_point_lock_normal", a.stem()), dot(false, false));
    a.add(catalog().frameKey("chosepage_point_on_normal", a.stem()), dot(false, true));
    a.add(catalog().frameKey("chosepage_lock_on_normal", a.stem()), dot(true, false));
    a.add(catalog().frameKey("chosepage_lock_lock_normal", a.stem()), dot(true, true));
    // From here on frames are added by file name alone; no resource key is registered for them in
    // this method.
    a.add("choose_exp_bar.png", expBar());
    a.add("choose_bonus_timer.png", bonusTimer());
    a.add("choose_bonus_none.png", bonusNone());
    a.add("choose_num_badge.png", badge());
    // Adds a button in its three looks. The style is read during the call, so its fields must be
    // set before it.
    auto three = [&](const std::string& stem, int w, int h, const std::string& label, const ButtonStyle& st) {
        a.add(stem + "_normal.png", Art::button(w, h, label, st, Look::Normal));
        a.add(stem + "_selected.png", Art::button(w, h, label, st, Look::Selected));
        a.add(stem + "_disabled.png", Art::button(w, h, label, st, Look::Disabled));
    };
    ButtonStyle grey(rgb(70, 84, 100));
    grey.size = 18;
    grey.radius = 10;
    three("choose_btn_back", 100, 44, "BACK", grey);
    ButtonStyle blue(rgb(34, 96, 196));
    blue.size = 18;
    three("choose_btn_exchange", 190, 46, "EXCHANGE XP", blue);
    ButtonStyle green(rgb(28, 150, 64));
    green.size = 18;
    three("choose_btn_ok", 130, 46, "OK", green);
    ButtonStyle red(rgb(170, 40, 40));
    red.size = 18;
    three("choose_btn_cancel", 130, 46, "CANCEL", red);
    three("choose_btn_close", 130, 46, "CLOSE", grey);
    ButtonStyle gold(rgb(236, 180, 40), rgb(70, 30, 0));
    a.add("choose_btn_cart_normal.png", Art::roundButton(50, gold, Look::Normal, Art::cartIcon));
    a.add("choose_btn_cart_selected.png", Art::roundButton(50, gold, Look::Selected, Art::cartIcon));
    a.add("choose_btn_cart_disabled.png", Art::roundButton(50, gold, Look::Disabled, Art::cartIcon));
    a.add("choose_dlg_exchange.png",
          dialog("EXCHANGE EXPERIENCE", "Every 100 experience points", "buy you one credit. You get:", 240));
    a.add("choose_dlg_noexchange.png", dialog("NOT ENOUGH EXPERIENCE", "You need at least 100 experience",
                                              "points to exchange. Keep playing!", 200));
    a.add("choose_dlg_success.png",
          dialog("EXCHANGE COMPLETE", "Your credits have been added.", "Good luck at the tables!", 200));
    out.picture("bg_choose.png", chooserBackground());
    out.picture("bg_unlock.png", offer());
    ButtonStyle cancel(rgb(90, 96, 110));
    cancel.size = 20;
    out.picture("btn_cancel.png", Art::button(150, 52, "CANCEL", cancel, Look::Normal));
    out.picture("btn_cancel_on.png", Art::button(150, 52, "CANCEL", cancel, Look::Selected));
    ButtonStyle unlock(rgb(236, 180, 40), rgb(70, 30, 0));
    unlock.size = 20;
    out.picture("btn_unlock.png", Art::button(150, 52, "UNLOCK", unlock, Look::Normal));
    out.picture("btn_unlock_on.png", Art::button(150, 52, "UNLOCK", unlock, Look::Selected));
}

void ChooserPainter::paintItems(Output& out, const GameData& data) {
    // the items share the page sheet: the item widget loads only that one before showing them
    Atlas& a = out.atlas("choose_page");
    catalog().key("choose_page_item_plist", a.plistName(), Catalog::Kind::Sheet);
    catalog().key("choose_page_item_png", a.pngName(), Catalog::Kind::Sheet);
    catalog().key("choose_page_item_img", a.pngName(), Catalog::Kind::Sheet);
    for (const VariantData& v : data.variants) {
        // frameKey() returns the key plus .png, and that string names the frame, so key and frame
        // cannot drift apart. v.rules is read without a test and must be set.
        a.add(catalog().frameKey(v.rules->pictures.chooserOpen, a.stem()), item(v, false));
        // the variant open from the start has no locked picture
        if (v.unlockLevel > 1) a.add(catalog().frameKey(v.rules->pictures.chooserLocked, a.stem()), item(v, true));
    }
}
