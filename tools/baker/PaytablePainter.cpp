/*
 * Paints the pictures of the paytable screen for each variant: the long table sheet with pays,
 * example hands and house rules, the title header, and the close button in two looks. paint()
 * first opens each distinct sheet and registers its catalogue keys, then walks the variants and
 * files what down() and up() return under the sheet that the variant's plist key names. Bets, pays
 * and texts come from VariantData, so the height of the table picture follows the number of pay
 * rows. Coordinates are picture pixels with y growing downwards.
 */
#include "tools/baker/Art.h"

#include "Classes/cards/rules/VariantRules.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Painters.h"
#include "tools/baker/examples/PaytableExamples.h"

#include <cmath>
#include <map>
#include <set>

namespace {
// which paytable sheet holds each variant
// The sheet a "<stem>_plist" key names.
std::string sheetStem(const std::string& plistKey) { return plistKey.substr(0, plistKey.rfind("_plist")); }

// Aces are number 1 and jack, queen and king 11 to 13, as rank() expects; a 14 would be printed as
// digits.
struct Card {
    int suit, number;
};

std::string rank(int n) { return n == 1 ? "A" : n == 11 ? "J" : n == 12 ? "Q" : n == 13 ? "K" : std::to_string(n); }

// a small card: large rank above a large suit, readable at 32 x 46
void miniCard(const Canvas& c, double x, double y, Card k, bool wildDeuce) {
    cairo_t* cr = c.cr();
    c.fillRoundRect(x + 1, y + 2, 32, 46, 4, {0, 0, 0, 0.35});
    c.roundRect(x, y, 32, 46, 4);
    c.set(rgb(252, 252, 248));
    cairo_fill_preserve(cr);
    // In a wild variant the 2s get a thicker green edge, the one thing that sets them apart from
    // the other example cards.
    c.set(wildDeuce && k.number == 2 ? rgb(120, 200, 40) : rgb(150, 150, 150));
    cairo_set_line_width(cr, wildDeuce && k.number == 2 ? 2 : 1);
    cairo_stroke(cr);
    Rgba col = Art::suitColour(k.suit);
    // 10 is the only rank with two characters, so it takes the condensed font to stay within 26 px
    // on a 32 px card.
    c.fitText(k.number == 10 ? Font::CondBold : Font::SerifBold, 17, rank(k.number), x + 16, y + 13, 0.5, 26, col);
    Art::drawSuit(c, k.suit, x + 16, y + 33, 16, col);
}

// The canvas size is fixed before drawing, so the height is added up first: 9 pay rows give 40 +
// 30 x 10 + 20 = 360 for the grid, 40 + 60 x 9 + 20 = 600 for the examples, 200 for the rules and
// 30 of margin, 1190 in all. The later sections start from these same sums, so a changed row
// height or gap must be changed there too. The ladder must hold at least five bets.
CanvasPtr down(const VariantData& v) {
    const int w = 440;
    const double gridRowH = 30, exRowH = 60;
    int rows = int(v.rows.size());
    double hGrid = 40 + gridRowH * (rows + 1) + 20;
    double hEx = 40 + exRowH * rows + 20;
    double hRules = 200;
    int h = int(hGrid + hEx + hRules + 30);
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    {
        cairo_save(cr);
        c->roundRect(0, 0, w, h, 16);
        cairo_clip(cr);
        Art::felt(*c, v.felt, 0, v.id + 50, h);
        cairo_restore(cr);
    }
    c->roundRect(1, 1, w - 2, h - 2, 16);
    c->set(v.accent.alpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    auto heading = [&](double y, const std::string& t) {
        c->shadowText(Font::SansBold, 18, t, w / 2.0, y, 0.5, w - 40, v.accent, {0, 0, 0, 0.6});
        cairo_rectangle(cr, 40, y + 14, w - 80, 1);
        c->set(v.accent.alpha(0.5));
        cairo_fill(cr);
    };
    // pays per bet
    double y = 14;
    heading(y + 14, "PAYS FOR EACH BET");
    y += 40;
    Art::panel(*c, 12, y, w - 24, gridRowH * (rows + 1) + 8, 8, v.accent, 0.6);
    // The five columns start at 440 - 12 - 260 - 4 = 164, which leaves 164 - 26 = 138 px for the
    // hand names on the left.
    double colW = 52, colX0 = w - 12 - 5 * colW - 4;
    // (the column of the bet on the table is lit by the screen itself)
    c->fitText(Font::CondBold, 13, "HAND  /  BET", 22, y + 4 + gridRowH / 2, 0, 150, v.accent);
    for (int i = 0; i < 5; ++i)
        c->fitText(Font::CondBold, 14, std::to_string(v.ladder[i]), colX0 + colW * (i + 0.5), y + 4 + gridRowH / 2, 0.5,
                   colW - 4, v.accent);
    for (int r = 0; r < rows; ++r) {
        double ry = y + 4 + gridRowH * (r + 1);
        if (r % 2 == 0) c->fillRoundRect(16, ry, w - 32, gridRowH, 3, {1, 1, 1, 0.05});
        const PayRow& row = v.rows[r];
        Rgba ink = r == 0 ? rgb(255, 226, 120) : rgb(238, 238, 230);
        c->fitText(Font::CondBold, 14, row.name, 22, ry + gridRowH / 2, 0, colX0 - 26, ink);
        for (int i = 0; i < 5; ++i)
            c->fitText(Font::CondBold, 14, std::to_string(v.pay(row, v.ladder[i])), colX0 + colW * (i + 0.5),
                       ry + gridRowH / 2, 0.5, colW - 6, r == 0 && i == 4 ? rgb(255, 210, 60) : ink);
    }
    y = hGrid + 10;
    // winning hands
    heading(y + 14, "WINNING HANDS");
    y += 40;
    for (int r = 0; r < rows; ++r) {
        const PayRow& row = v.rows[r];
        double ry = y + exRowH * r;
        if (r % 2 == 0) c->fillRoundRect(12, ry, w - 24, exRowH - 4, 8, {0, 0, 0, 0.18});
        // A caption with no example leaves the cards out but still prints the name and pay. Five
        // cards 35 px apart end at 20 + 140 + 32 = 192, just short of the text at 206.
        auto it = PaytableExamples::all().find(row.caption);
        if (it != PaytableExamples::all().end())
            for (int k = 0; k < 5; ++k)
                miniCard(*c, 20 + k * 35, ry + 5, Card{it->second[k].suit, it->second[k].number}, v.wild);
        c->fitText(Font::CondBold, 15, row.name, 206, ry + 19, 0, w - 220, rgb(245, 245, 240));
        std::string pays = row.code == 1 ? "250 FOR 1, JACKPOT AT " + std::to_string(v.ladder[4])
                                         : std::to_string(row.multiplier) + " FOR 1";
        c->fitText(Font::CondBold, 13, pays, 206, ry + 39, 0, w - 220, v.accent);
    }
    y = hGrid + hEx + 20;
    heading(y + 14, "HOUSE RULES");
    y += 46;
    std::vector<std::string> rules = {
        "Bets from " + std::to_string(v.ladder[0]) + " to " + std::to_string(v.ladder[4]) + " coins.",
        "A royal flush at " + std::to_string(v.ladder[4]) + " coins pays the jackpot of " + std::to_string(v.jackpot) +
            ".",
        "Below the top bet it pays 250 coins for every coin bet.",
        "Every other win pays the bet times its multiplier.",
    };
    // The wild rule goes first and makes five lines; at 26 px each the last sits 104 px below the
    // first, still inside the space reserved by hRules.
    if (v.wild) rules.insert(rules.begin(), "All four deuces (2s) are wild.");
    for (auto& line : rules) {
        c->fitText(Font::Sans, 14, line, 24, y, 0, w - 48, rgb(236, 236, 230));
        y += 26;
    }
    return c;
}

CanvasPtr up(const VariantData& v) {
    // The extra 20 px hold the badge, and the h > 90 test below repeats this choice: a wild
    // variant whose n is not 5 gets the plain 90 px header.
    int w = 480, h = v.wild && v.n == 5 ? 110 : 90;
    auto c = makeCanvas(w, h);
    cairo_t* cr = c->cr();
    c->roundRect(4, 4, w - 8, h - 8, 16);
    c->vgrad(0, h, v.felt.lighter(0.2), v.felt.darker(0.5));
    cairo_fill(cr);
    Art::goldFrame(*c, 6, 6, w - 12, h - 12, 14, 3);
    c->shadowText(Font::SansBold, 13, "PAYTABLE", w / 2.0, 24, 0.5, 300, rgb(240, 240, 240), {0, 0, 0, 0.6});
    c->shadowText(Font::SerifBold, 28, v.title, w / 2.0, 56, 0.5, 340, v.accent.lighter(0.2), {0, 0, 0, 0.7});
    if (h > 90) {
        c->fillRoundRect(w / 2.0 - 80, 76, 160, 22, 11, rgb(150, 220, 60));
        c->fitText(Font::SansBold, 12, "DEUCES ARE WILD", w / 2.0, 87, 0.5, 150, rgb(20, 50, 0));
    }
    return c;
}

// Handed to Art::roundButton as the icon painter. Both diagonals share one path and one stroke,
// and reach 0.7 r from the centre along each axis.
void closeIcon(const Canvas& c, double cx, double cy, double r, const Rgba& col) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_set_line_width(cr, r * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_move_to(cr, cx + r * 0.7, cy - r * 0.7);
    cairo_line_to(cr, cx - r * 0.7, cy + r * 0.7);
    c.set(col);
    cairo_stroke(cr);
}
}  // namespace

void PaytablePainter::paint(Output& out, const GameData& data) {
    std::set<std::string> sheets;
    // Variants can name the same sheet; the set keeps one entry per stem, so its keys are
    // registered once. A key without "_plist" is taken whole, because rfind then gives npos.
    for (const VariantData& v : data.variants) sheets.insert(sheetStem(v.rules->pictures.paytable.plist));
    for (const std::string& stem : sheets) {
        Atlas& a = out.atlas(stem);
        catalog().key(stem + "_plist", a.plistName(), Catalog::Kind::Sheet);
        catalog().key(stem + "_png", a.pngName(), Catalog::Kind::Sheet);
        catalog().key(stem + "_img", a.pngName(), Catalog::Kind::Sheet);
    }
    for (const VariantData& v : data.variants) {
        const PaytablePictures& keys = v.rules->pictures.paytable;
        Atlas& a = out.atlas(sheetStem(keys.plist));
        a.add(catalog().frameKey(keys.paytable, a.stem()), down(v));
        a.add(catalog().frameKey(keys.header, a.stem()), up(v));
        ButtonStyle st(v.accent.darker(0.15), rgb(255, 255, 255));
        a.add(catalog().frameKey(keys.closeNormal, a.stem()), Art::roundButton(48, st, Look::Normal, closeIcon));
        a.add(catalog().frameKey(keys.closeSelected, a.stem()), Art::roundButton(48, st, Look::Selected, closeIcon));
    }
}
