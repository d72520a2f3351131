/*
 * Draws the art of the screens around the table: the settings sheet, the sheet of shared screen
 * buttons, the backdrops for help, statistics, high score and running out of credits, one particle
 * per variant, and the quit dialog. The local functions each return a finished canvas, which
 * paint() or paintDialogs() hands to an atlas or stores as a picture of its own, with catalogue
 * keys for the sheets and for some pictures. The two entry points do not read each other's
 * results. Heights passed through py() are design units with y upwards; plain numbers are picture
 * pixels.
 */
#include "tools/baker/Art.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Painters.h"

#include "Classes/cards/rules/VariantRules.h"

#include <cctype>
#include <cmath>

namespace {
// picture row of a design y on a full-screen picture
double py(double y) { return 800 - y; }

// Adds one button under the names <stem>_normal, <stem>_selected and, unless `disabled` is false,
// <stem>_disabled. Pass false only for a button that is not shown greyed out, since no frame
// exists for that state then.
void three(Atlas& a, const std::string& stem, int w, int h, const std::string& label, const ButtonStyle& st,
           bool disabled = true) {
    a.add(stem + "_normal.png", Art::button(w, h, label, st, Look::Normal));
    a.add(stem + "_selected.png", Art::button(w, h, label, st, Look::Selected));
    if (disabled) a.add(stem + "_disabled.png", Art::button(w, h, label, st, Look::Disabled));
}

// Common ground of the full-screen pictures: felt, a dark band 96 px high with a gold rule, and
// the heading. A heading moved off the centre is fitted to 300 px instead of 330; at 212 it can
// span 62 to 362.
CanvasPtr screenBase(const Rgba& felt, unsigned seed, const std::string& heading, bool tapHint = true,
                     double headingX = 240) {
    auto c = makeCanvas(480, 800);
    cairo_t* cr = c->cr();
    Art::felt(*c, felt, 0, seed);
    cairo_rectangle(cr, 0, 0, 480, 96);
    c->vgrad(0, 96, rgb(0, 0, 0, 0.6), rgb(0, 0, 0, 0.25));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 96, 480, 2);
    c->set(rgb(232, 190, 72, 0.9));
    cairo_fill(cr);
    cairo_new_path(cr);
    c->textPath(Font::SerifBold, 38, heading, headingX, 52, 0.5, headingX == 240 ? 330 : 300);
    c->set({0, 0, 0, 0.6});
    cairo_set_line_width(cr, 5);
    // The outline is stroked first and the path kept, so the gold fill then covers the inner half
    // of the 5 px line and leaves the letters at full weight.
    cairo_stroke_preserve(cr);
    c->vgrad(30, 74, rgb(255, 240, 180), rgb(220, 160, 40));
    cairo_fill(cr);
    if (tapHint)
        c->shadowText(Font::Sans, 13, "tap anywhere to go back", 240, py(78), 0.5, 300, rgb(220, 220, 220, 0.8),
                      {0, 0, 0, 0.5});
    return c;
}

// The column is nearly full: seven steps of 56 px from 106 end at 498, the keys panel runs to 604
// and YOUR PLAY from 608 to 694, with the tap hint at 722. One more step would push the last panel
// to 750, over the hint that screenBase() has already drawn. The texts are part of the picture, so
// a changed game rule or key needs a change here and a new bake.
CanvasPtr helpScreen() {
    auto c = screenBase(rgb(20, 70, 60), 31, "HOW TO PLAY");
    struct Step {
        const char* head;
        const char* a;
        const char* b;
    };
    const Step steps[] = {
        {"1  PLACE YOUR BET", "BET ONE raises the bet a step, BET MAX", "stakes the most this table allows."},
        {"2  DEAL", "Press DEAL/DRAW: five cards are dealt.", "Paying hands are held for you (AUTO-HOLD)."},
        {"3  HOLD", "Tap HOLD (or the card itself) for each card", "you want to keep. Tap again to release it."},
        {"4  DRAW", "DEAL/DRAW replaces the cards not held;", "the final hand is paid by the paytable."},
        {"ROYAL FLUSH JACKPOT", "A royal flush at the maximum bet", "pays the table's fixed jackpot."},
        {"LEVELS", "Every coin you bet earns experience.", "Higher levels open new games."},
        {"FREE CREDITS", "Below 500 credits you earn 100 free", "credits every hour, up to 500."},
    };
    double y = 106;
    for (const Step& s : steps) {
        Art::panel(*c, 24, y, 432, 52, 10, rgb(232, 190, 72), 0.55);
        c->fitText(Font::SansBold, 15, s.head, 40, y + 13, 0, 400, rgb(255, 226, 110));
        c->fitText(Font::Sans, 13, s.a, 40, y + 30, 0, 400, rgb(240, 240, 240));
        c->fitText(Font::Sans, 13, s.b, 40, y + 44, 0, 400, rgb(240, 240, 240));
        y += 56;
    }
    // the desktop keys, screen by screen
    struct Line {
        // An empty `where` continues the row above it, as the second TABLE line does.
        const char* where;
        const char* what;
    };
    const Line keys[] = {
        {"TABLE", "SPACE or ENTER  deal / draw     1 to 5  hold a card     M  bet max     H  hands"},
        {"", "UP / DOWN or + / -  bet a step     P  paytable     V  values of the holds"},
        {"HOME", "ENTER or SPACE  play     ARROWS  move between the buttons"},
        {"GAMES", "LEFT / RIGHT  turn     ENTER  play (or unlock)     ESC  back"},
        {"DIALOGS", "ENTER  Unlock / Stay / OK     ESC  cancel"},
        {"ALSO", "ESC  back     F11 or ALT+ENTER  full screen     wheel  scroll"},
    };
    Art::panel(*c, 24, y, 432, 106, 10, rgb(120, 190, 232), 0.55);
    c->fitText(Font::SansBold, 15, "KEYS", 40, y + 13, 0, 400, rgb(170, 220, 255));
    // The loop follows the array, but the panel's 106 px do not: the sixth line sits at 29 + 5 x
    // 14 = 99, so a seventh would need a taller panel.
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        const double ly = y + 29 + double(i) * 14;
        c->fitText(Font::SansBold, 11, keys[i].where, 40, ly, 0, 70, rgb(170, 220, 255));
        c->fitText(Font::Sans, 12, keys[i].what, 108, ly, 0, 340, rgb(240, 240, 240));
    }
    y += 110;
    // what the statistics screen's YOUR PLAY rows mean
    const Line score[] = {
        {"Perfect holds", "hands where you kept the best cards"},
        {"Your play's value", "your holds' worth as a share of the best holds'"},
        {"Paid back", "credits won per 100 staked (luck can pass 100 %)"},
        {"Hint-assisted hands", "played with the hint on; not in the two rows above"},
    };
    Art::panel(*c, 24, y, 432, 86, 10, rgb(150, 220, 150), 0.55);
    c->fitText(Font::SansBold, 15, "YOUR PLAY", 40, y + 13, 0, 400, rgb(190, 240, 190));
    for (int i = 0; i < 4; ++i) {
        const double ly = y + 29 + i * 14;
        c->fitText(Font::SansBold, 11, score[i].where, 40, ly, 0, 124, rgb(190, 240, 190));
        c->fitText(Font::Sans, 12, score[i].what, 168, ly, 0, 280, rgb(240, 240, 240));
    }
    return c;
}

// Only the frame of the table is drawn; the value cells stay empty. Their centres, 228 + 52 = 280
// and 340 + 52 = 392, are those of the two column headings, so a cell and its heading have to be
// moved together.
CanvasPtr statsScreen() {
    auto c = screenBase(rgb(24, 50, 90), 32, "STATISTICS");
    Art::panel(*c, 20, py(600), 440, 300, 14, rgb(232, 190, 72), 0.6);
    c->fitText(Font::SansBold, 16, "TODAY", 280, py(570), 0.5, 120, rgb(255, 226, 110));
    c->fitText(Font::SansBold, 16, "ALL TIME", 392, py(570), 0.5, 120, rgb(255, 226, 110));
    const char* rows[3] = {"HANDS PLAYED", "NET COINS", "ROYAL FLUSHES"};
    for (int i = 0; i < 3; ++i) {
        double y = 500 - i * 80;
        c->fillRoundRect(32, py(y) - 26, 416, 52, 8, {1, 1, 1, 0.05});
        c->fitText(Font::SansBold, 16, rows[i], 46, py(y), 0, 180, rgb(240, 240, 240));
        Art::panel(*c, 228, py(y) - 19, 104, 38, 6, rgb(232, 190, 72), 0.85);
        Art::panel(*c, 340, py(y) - 19, 104, 38, 6, rgb(232, 190, 72), 0.85);
    }
    for (int s = 0; s < 4; ++s)
        Art::drawSuit(*c, s, 120 + s * 80, py(220), 34, Art::suitColour(s).lighter(0.3).alpha(0.35));
    return c;
}

// The panel at the bottom is left empty for the figure, which is not known when the art is baked.
CanvasPtr highScoreScreen() {
    auto c = screenBase(rgb(80, 20, 40), 33, "HIGH SCORE");
    cairo_t* cr = c->cr();
    // a trophy
    double cx = 240, top = py(640);
    cairo_new_path(cr);
    // The outline runs down the right side and back up the left as one closed path, kept after the
    // fill so that the stroke can trace it.
    cairo_move_to(cr, cx - 60, top);
    cairo_line_to(cr, cx + 60, top);
    cairo_curve_to(cr, cx + 60, top + 80, cx + 30, top + 100, cx + 10, top + 110);
    cairo_line_to(cr, cx + 10, top + 130);
    cairo_line_to(cr, cx + 40, top + 145);
    cairo_line_to(cr, cx - 40, top + 145);
    cairo_line_to(cr, cx - 10, top + 130);
    cairo_line_to(cr, cx - 10, top + 110);
    cairo_curve_to(cr, cx - 30, top + 100, cx - 60, top + 80, cx - 60, top);
    cairo_close_path(cr);
    c->vgrad(top, top + 145, rgb(255, 236, 150), rgb(200, 130, 20));
    cairo_fill_preserve(cr);
    c->set(rgb(120, 70, 0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // With y pointing down, 90 to 270 degrees is the left half of a circle and -90 to 90 the
        // right half, so both handles bulge away from the cup.
        cairo_arc(cr, cx + side * 62, top + 30, 22, side < 0 ? M_PI / 2 : -M_PI / 2,
                  side < 0 ? 3 * M_PI / 2 : M_PI / 2);
        c->set(rgb(220, 160, 40));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, cx - 55, top + 145, 110, 22);
    c->vgrad(top + 145, top + 167, rgb(90, 50, 30), rgb(50, 25, 10));
    cairo_fill(cr);
    Art::star(*c, cx, top + 45, 22, rgb(255, 255, 230));
    c->shadowText(Font::SansBold, 18, "YOUR BEST BALANCE EVER", 240, py(440), 0.5, 400, rgb(255, 226, 110),
                  {0, 0, 0, 0.6});
    Art::panel(*c, 90, py(410), 300, 64, 12, rgb(232, 190, 72), 0.85);
    return c;
}

// The one backdrop without the tap hint, and with its heading shifted left. The panel covers rows
// 320 to 404 with text at 334 and 388, which leaves the middle free for the number of minutes.
CanvasPtr brokeScreen() {
    auto c = screenBase(rgb(60, 30, 20), 34, "OUT OF CREDITS", false, 212);
    cairo_t* cr = c->cr();
    // an empty chip tray
    for (int i = 0; i < 5; ++i) {
        double x = 120 + i * 60, y = py(600);
        cairo_arc(cr, x, y, 24, 0, 2 * M_PI);
        c->set({0, 0, 0, 0.35});
        cairo_fill(cr);
        // The fill has emptied the path, so the circle is traced again for its rim. That also
        // means there is no current point from which cairo_arc would draw a joining line.
        cairo_arc(cr, x, y, 24, 0, 2 * M_PI);
        c->set(rgb(232, 190, 72, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    c->shadowText(Font::SansBold, 20, "YOUR CHIPS ARE GONE", 240, py(540), 0.5, 420, rgb(255, 255, 255),
                  {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 15, "Free credits arrive every hour.", 240, py(508), 0.5, 420, rgb(240, 230, 210),
                  {0, 0, 0, 0.6});
    Art::panel(*c, 110, py(480), 260, 84, 12, rgb(232, 190, 72), 0.85);
    c->fitText(Font::CondBold, 13, "NEXT FREE CREDITS IN", 240, py(466), 0.5, 240, rgb(232, 190, 72));
    c->fitText(Font::CondBold, 13, "MINUTES", 240, py(412), 0.5, 240, rgb(232, 190, 72));
    return c;
}

// The minimum of 5 credits is fixed text, not read from a variant. Nothing is written below the
// line at 128, so the lower part of the panel stays clear.
CanvasPtr minBetPanel() {
    int w = 400, h = 250;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->fillRoundRect(4, 8, w - 8, h - 10, 22, {0, 0, 0, 0.5});
    c->roundRect(4, 4, w - 8, h - 10, 22);
    c->vgrad(4, h, rgb(110, 20, 30), rgb(50, 6, 14));
    cairo_fill(cr);
    Art::goldFrame(*c, 9, 9, w - 18, h - 20, 18, 3);
    c->shadowText(Font::SansBold, 22, "NOT ENOUGH CREDITS", w / 2.0, 44, 0.5, w - 40, rgb(255, 226, 110),
                  {0, 0, 0, 0.7});
    c->shadowText(Font::Sans, 15, "This table takes a minimum bet", w / 2.0, 84, 0.5, w - 40, rgb(240, 240, 240),
                  {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 15, "of 5 credits. Try a table with", w / 2.0, 106, 0.5, w - 40, rgb(240, 240, 240),
                  {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 15, "smaller bets, or collect free credits.", w / 2.0, 128, 0.5, w - 40,
                  rgb(240, 240, 240), {0, 0, 0, 0.6});
    return c;
}

// A dark settings pane with a gold frame and its title: `big` for the main pane, else the
// slimmer frame of the options pane.
CanvasPtr darkPane(int w, int h, const char* title, bool big) {
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->roundRect(2, 2, w - 4, h - 4, big ? 18 : 16);
    // An alpha of 0.96 lets a trace of the screen behind show through.
    c->vgrad(0, h, rgb(34, 44, 60, 0.96), rgb(14, 18, 28, 0.96));
    cairo_fill(cr);
    Art::goldFrame(*c, 5, 5, w - 10, h - 10, big ? 15 : 13, big ? 3 : 2);
    c->shadowText(Font::SansBold, big ? 20 : 15, title, w / 2.0, big ? 40 : 22, 0.5, w - 30, rgb(255, 226, 110),
                  {0, 0, 0, 0.7});
    return c;
}

// The buttons are not part of this picture; paint() adds them to the same sheet as frames of their
// own.
CanvasPtr settingPanel() {
    int w = 180, h = 405;
    auto c = darkPane(w, h, "SETTINGS", true);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 24, 62, w - 48, 1);
    c->set(rgb(232, 190, 72, 0.6));
    cairo_fill(cr);
    c->shadowText(Font::Sans, 11, "tap outside to close", w / 2.0, h - 24, 0.5, w - 20, rgb(200, 200, 200),
                  {0, 0, 0, 0.5});
    return c;
}

// The desktop options under the settings pane: two rows of three switches.
CanvasPtr optionsPanel() { return darkPane(440, 140, "OPTIONS", false); }

// A white core turns into the tint at a quarter of the radius and fades to nothing at 16 px, the
// edge of the 32 px canvas, so the glow has no visible border. The corners beyond that radius
// repeat the last, fully transparent stop.
CanvasPtr particle(const Rgba& col) {
    auto c = makeCanvas(32, 32);
    cairo_t* cr = c->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    Rgba in = col.lighter(0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.25, in.r, in.g, in.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so dropping this one frees it once the
    // source is replaced or the context goes.
    cairo_pattern_destroy(g);
    Art::star(*c, 16, 16, 11, {1, 1, 1, 0.7});
    return c;
}

// The dimmed screen and the box: `boxTop` and `boxBottom` in design units (y up).
CanvasPtr quitBackground(double boxTop = 652, double boxBottom = 268) {
    // The dimming is part of the picture, which is why it is as large as the screen. With the
    // default arguments the box runs from row 800 - 652 = 148 over 652 - 268 = 384 px down to row
    // 532.
    auto c = makeCanvas(480, 800);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 480, 800);
    c->set({0, 0, 0, 0.6});
    cairo_fill(cr);
    double top = py(boxTop), h = boxTop - boxBottom;
    c->fillRoundRect(20, top + 6, 440, h, 24, {0, 0, 0, 0.5});
    c->roundRect(20, top, 440, h, 24);
    c->vgrad(top, top + h, rgb(24, 84, 54), rgb(8, 36, 22));
    cairo_fill(cr);
    Art::goldFrame(*c, 25, top + 5, 430, h - 10, 20, 3);
    c->shadowText(Font::SerifBold, 28, "LEAVE THE TABLES?", 240, top + 40, 0.5, 400, rgb(255, 226, 110),
                  {0, 0, 0, 0.7});
    return c;
}

CanvasPtr quitBanner() {
    int w = 380, h = 140;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->roundRect(2, 2, w - 4, h - 4, 14);
    c->vgrad(0, h, rgb(40, 90, 170), rgb(14, 34, 80));
    cairo_fill(cr);
    Art::goldFrame(*c, 4, 4, w - 8, h - 8, 12, 2);
    for (int i = 0; i < 3; ++i) {
        // The numbers 1, 7 and 13 give an ace, a seven and a king, with the middle card in another
        // suit.
        auto card = CardPainter::face(i == 1 ? 0 : 3, 1 + i * 6, 0.8);
        cairo_save(cr);
        // Each card turns about a point near the middle of its bottom edge, by -0.25, 0 and 0.25
        // radians, which spreads the fan. The save and restore keep one card's turn from adding to
        // the next.
        cairo_translate(cr, 70, 108);
        cairo_rotate(cr, (i - 1) * 0.25);
        c->paint(*card, -30, -92);
        cairo_restore(cr);
    }
    c->shadowText(Font::SansBold, 20, "ONE MORE GAME?", 250, 44, 0.5, 220, rgb(255, 255, 255), {0, 0, 0, 0.6});
    c->shadowText(Font::Sans, 14, "Try our other card game", 250, 74, 0.5, 220, rgb(230, 236, 255), {0, 0, 0, 0.6});
    c->fillRoundRect(170, 92, 160, 30, 15, rgb(236, 180, 40));
    c->fitText(Font::SansBold, 14, "TAP TO TRY IT", 250, 107, 0.5, 150, rgb(70, 30, 0));
    return c;
}
}  // namespace

// Fills two sheets, "setting_page" and "screens", then stores the backdrops and particles as
// separate pictures. Frames named through frameKey() are tied to a catalogue key; the others go in
// under the literal name given here, so that name is what a user of the sheet has to ask for.
void ScreenPainter::paint(Output& out, const GameData& data) {
    Atlas& s = out.atlas("setting_page");
    catalog().key("setting_page_plist", s.plistName(), Catalog::Kind::Sheet);
    catalog().key("setting_page_png", s.pngName(), Catalog::Kind::Sheet);
    catalog().key("setting_page_img", s.pngName(), Catalog::Kind::Sheet);
    s.add("setting_panel.png", settingPanel());
    ButtonStyle on(rgb(28, 150, 64)), off(rgb(90, 96, 110)), blue(rgb(34, 96, 196)), red(rgb(170, 40, 40));
    on.size = off.size = blue.size = red.size = 18;
    s.add(catalog().frameKey("setting_btn_soundyes_normal", s.stem()),
          Art::button(150, 52, "SOUND: ON", on, Look::Normal));
    s.add(catalog().frameKey("setting_btn_soundno_normal", s.stem()),
          Art::button(150, 52, "SOUND: OFF", off, Look::Normal));
    // One pressed face serves both states, so it carries the word without ON or OFF.
    s.add("setting_btn_sound_selected.png", Art::button(150, 52, "SOUND", on, Look::Selected));
    s.add(catalog().frameKey("setting_btn_hinton_normal", s.stem()),
          Art::button(150, 52, "HINT: ON", on, Look::Normal));
    s.add(catalog().frameKey("setting_btn_hintoff_normal", s.stem()),
          Art::button(150, 52, "HINT: OFF", off, Look::Normal));
    s.add(catalog().frameKey("setting_btn_hint_selected", s.stem()), Art::button(150, 52, "HINT", on, Look::Selected));
    three(s, "setting_btn_rate", 150, 52, "RATE US", blue, false);
    three(s, "setting_btn_menu", 150, 52, "ALL GAMES", red, false);
    ButtonStyle teal(rgb(22, 120, 130));
    teal.size = 16;
    three(s, "setting_btn_recall", 150, 52, "RECENT HANDS", teal, false);
    // desktop options: a word and the current choice, seven switches in three rows of the
    // 440 x 140 pane under its title
    const int kOptionW = 130, kOptionH = 32;
    s.add("setting_options_panel.png", optionsPanel());
    // Each state makes one frame and one label: "setting_btn_speed" with "fast" gives
    // setting_btn_speed_fast.png, reading SPEED: FAST. A new state needs only a new entry in the
    // list.
    struct Switch {
        const char* stem;
        const char* word;
        std::vector<const char*> states;
    };
    const Switch switches[] = {{"setting_btn_music", "MUSIC", {"on", "off"}},
                               {"setting_btn_effects", "EFFECTS", {"on", "off"}},
                               {"setting_btn_speed", "SPEED", {"normal", "fast", "instant"}},
                               {"setting_btn_fourcolour", "4 COLOURS", {"on", "off"}},
                               {"setting_btn_autohold", "AUTO-HOLD", {"on", "off"}},
                               {"setting_btn_burst", "BURSTS", {"full", "calm"}}};
    for (const Switch& sw : switches) {
        for (const char* state : sw.states) {
            // Only "off" is grey; choices such as "calm" or "normal" count as lit.
            const bool lit = std::string(state) != "off";
            ButtonStyle st(lit ? rgb(28, 150, 64) : rgb(90, 96, 110));
            st.size = 14;
            std::string label = std::string(sw.word) + ": ";
            // std::toupper is undefined for negative values, hence the cast to unsigned char
            // first.
            for (const char* ch = state; *ch; ++ch) label += char(std::toupper(static_cast<unsigned char>(*ch)));
            s.add(std::string(sw.stem) + "_" + state + ".png",
                  Art::button(kOptionW, kOptionH, label, st, Look::Normal));
        }
        ButtonStyle pressed(rgb(28, 150, 64));
        pressed.size = 14;
        s.add(std::string(sw.stem) + "_selected.png",
              Art::button(kOptionW, kOptionH, sw.word, pressed, Look::Selected));
    }
    // The draw: the table's own (a discard can come back) or the casino's (never).
    {
        // Kept out of the loop above, whose test would light "table" in green; here the table's
        // draw is grey and the casino's green.
        ButtonStyle table(rgb(90, 96, 110)), casino(rgb(28, 150, 64));
        table.size = casino.size = 14;
        s.add("setting_btn_draw_table.png", Art::button(kOptionW, kOptionH, "DRAW: TABLE", table, Look::Normal));
        s.add("setting_btn_draw_casino.png", Art::button(kOptionW, kOptionH, "DRAW: CASINO", casino, Look::Normal));
        s.add("setting_btn_draw_selected.png", Art::button(kOptionW, kOptionH, "DRAW", casino, Look::Selected));
        ButtonStyle mistakes(rgb(22, 120, 130));
        mistakes.size = 15;
        three(s, "setting_btn_mistakes", 110, 44, "MISTAKES", mistakes, false);
    }

    Atlas& a = out.atlas("screens");
    catalog().key("screens_plist", a.plistName(), Catalog::Kind::Sheet);
    catalog().key("screens_png", a.pngName(), Catalog::Kind::Sheet);
    ButtonStyle grey(rgb(70, 84, 100)), gold(rgb(236, 180, 40), rgb(70, 30, 0)), green(rgb(28, 150, 64));
    grey.size = gold.size = green.size = 18;
    three(a, "screens_btn_close", 200, 50, "BACK TO GAMES", grey, false);
    three(a, "screens_btn_more", 200, 50, "MORE GAMES", green, false);
    three(a, "screens_btn_buy", 200, 50, "BUY CHIPS", gold, false);
    ButtonStyle blue2(rgb(34, 96, 196));
    blue2.size = 18;
    three(a, "screens_btn_recall", 200, 50, "RECENT HANDS", blue2, false);
    three(a, "screens_btn_back", 200, 50, "BACK", grey, false);
    ButtonStyle small(rgb(70, 84, 100)), practise(rgb(28, 150, 64));
    small.size = 16;
    practise.size = 17;
    // These two and the practise button also get a disabled face, unlike the plain navigation
    // buttons above.
    three(a, "screens_btn_prev", 110, 44, "\u25c0 NEWER", small);
    three(a, "screens_btn_next", 110, 44, "OLDER \u25b6", small);
    three(a, "screens_btn_practise", 200, 50, "PRACTISE THESE", practise);
    ButtonStyle values(rgb(22, 120, 130));
    values.size = 14;
    three(a, "screens_btn_values", 80, 36, "VALUES", values, false);
    ButtonStyle hands(rgb(150, 96, 30));
    hands.size = 14;
    // The table writes the hands count on this face.
    three(a, "screens_btn_hands", 96, 36, "", hands);
    // three() makes only rectangular buttons, so the round ones are added look by look.
    a.add("screens_btn_cart_normal.png", Art::roundButton(56, gold, Look::Normal, Art::cartIcon));
    a.add("screens_btn_cart_selected.png", Art::roundButton(56, gold, Look::Selected, Art::cartIcon));
    a.add("screens_btn_cart_disabled.png", Art::roundButton(56, gold, Look::Disabled, Art::cartIcon));
    {
        auto b = makeCanvas(24, 24);
        // A radius of 11 on a 24 px canvas leaves 1 px around the disc for its smoothed edge. No
        // number is drawn on it.
        cairo_arc(b->cr(), 12, 12, 11, 0, 2 * M_PI);
        b->vgrad(0, 24, rgb(255, 90, 80), rgb(190, 20, 20));
        cairo_fill(b->cr());
        a.add("screens_num_badge.png", std::move(b));
    }
    a.add("minbet_panel.png", minBetPanel());
    // The backdrops are stored by file name alone; unlike the particles below, they get no
    // catalogue key here.
    out.picture("bg_help.png", helpScreen());
    out.picture("bg_stats.png", statsScreen());
    out.picture("bg_highscore.png", highScoreScreen());
    out.picture("bg_broke.png", brokeScreen());

    for (const VariantData& v : data.variants) {
        // The particle key does double duty, as the catalogue key and, with ".png" added, as the
        // picture's name.
        const std::string key = v.rules->pictures.particleKey;
        out.picture(key + ".png", particle(v.accent));
        catalog().key(key, key + ".png", Catalog::Kind::Picture);
    }
}

// Everything in the quit dialog is a separate picture, not a frame of a sheet. Preview::screens()
// looks up the box, the banner and the three normal buttons by these file names, so renaming one
// here drops it from the quit mock-up without an error.
void ScreenPainter::paintDialogs(Output& out, const GameData&) {
    out.picture("quit_bg.png", quitBackground());
    out.picture("quit_game_banner.png", quitBanner());
    ButtonStyle red(rgb(170, 40, 40)), grey(rgb(90, 96, 110)), green(rgb(28, 150, 64));
    red.size = grey.size = green.size = 19;
    out.picture("quit_btn_exit.png", Art::button(128, 52, "EXIT", red, Look::Normal));
    out.picture("quit_btn_exit_on.png", Art::button(128, 52, "EXIT", red, Look::Selected));
    out.picture("quit_btn_cancel.png", Art::button(128, 52, "STAY", grey, Look::Normal));
    out.picture("quit_btn_cancel_on.png", Art::button(128, 52, "STAY", grey, Look::Selected));
    out.picture("quit_btn_try.png", Art::button(128, 52, "TRY IT", green, Look::Normal));
    Catalog& c = catalog();
    c.key("quit_bg", "quit_bg.png", Catalog::Kind::Picture);
    // Keys and file names do not always match: the banner's key is quit_bg_quitGame, and the
    // buttons are quit_button_ as keys but quit_btn_ as files. The try button has no pressed face,
    // so it has a single key.
    c.key("quit_bg_quitGame", "quit_game_banner.png", Catalog::Kind::Picture);
    c.key("quit_button_exit", "quit_btn_exit.png", Catalog::Kind::Picture);
    c.key("quit_button_exit_on", "quit_btn_exit_on.png", Catalog::Kind::Picture);
    c.key("quit_button_cancel", "quit_btn_cancel.png", Catalog::Kind::Picture);
    c.key("quit_button_cancel_on", "quit_btn_cancel_on.png", Catalog::Kind::Picture);
    c.key("quit_button_try", "quit_btn_try.png", Catalog::Kind::Picture);
}
