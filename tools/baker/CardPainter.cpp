/*
 * Draws the card faces, the card backs and the hold, wild and win markers, and adds them to one
 * atlas. face() and back() draw the blank body first and then work in card units of W x H, leaving
 * the scaling to cairo. A face gets its corner indices and then an ace symbol, pips or a court
 * panel, depending on the number. paint() makes the whole set at scale 1, names the frames and
 * registers the sheet's keys in the catalog.
 */
#include "tools/baker/CardPainter.h"

#include "tools/baker/Art.h"
#include "tools/baker/Catalog.h"

#include <cmath>
#include <cstdio>

namespace {
// Height of the hold marker's "HELD" tab; half of it lies above the card's top edge.
constexpr double kHeldTab = 14;
// The position is the suit number used throughout, so a new order would also have to change
// suitInk(), the red test in court(), the medallions in back() and the four-colour loop in
// paint(). The words become part of the frame names.
const char* kSuitWord[4] = {"heart", "spade", "club", "diamond"};

// The ink of a suit; the four-colour palette draws clubs green and diamonds blue. The palette
// is passed with every call: faces are baked on several threads at once.
Rgba suitInk(int suit, bool fourColour) {
    if (fourColour && suit == 2) return rgb(18, 128, 52);
    if (fourColour && suit == 3) return rgb(26, 88, 206);
    return Art::suitColour(suit);
}

std::string rankText(int n) {
    switch (n) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(n);
    }
}

// The white card body with its thin grey edge.
void blank(const Canvas& c) {
    cairo_t* cr = c.cr();
    // The scale comes from the canvas width, so blank() needs a context that is not scaled yet;
    // face() and back() call it before their own cairo_scale().
    double w = c.width() / static_cast<double>(CardPainter::W);  // scale
    cairo_save(cr);
    cairo_scale(cr, w, w);
    // The half-unit inset puts the outer edge of the 1-unit stroke exactly on the picture's
    // border, so none of it is cut off.
    c.roundRect(0.5, 0.5, CardPainter::W - 1, CardPainter::H - 1, 6);
    c.vgrad(0, CardPainter::H, rgb(255, 255, 255), rgb(240, 238, 232));
    cairo_fill_preserve(cr);
    c.set(rgb(140, 140, 140));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Pip centres of the number cards on a 75 x 114 card: column (0 left, 1 centre, 2 right) and
// row as a fraction of the pip field from top (0) to bottom (1).
struct Pip {
    int col;
    double row;
};
// Numbers outside 2 to 10 give an empty list. The centre pips of the 10 lie halfway between two
// side rows: 1/6 is the middle of 0 and 1/3. The 7 has its odd pip in the upper half, so it is the
// one number here that looks different when turned round.
std::vector<Pip> pips(int n) {
    switch (n) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    case 5: return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
    case 6: return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 7: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 8: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
    case 9: return {{0, 0}, {2, 0}, {0, 1 / 3.0}, {2, 1 / 3.0}, {1, 0.5}, {0, 2 / 3.0}, {2, 2 / 3.0}, {0, 1}, {2, 1}};
    case 10:
        return {{0, 0},       {2, 0},       {1, 1 / 6.0}, {0, 1 / 3.0}, {2, 1 / 3.0},
                {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 5 / 6.0}, {0, 1},       {2, 1}};
    default: return {};
    }
}

// A suit drawn upside down when it sits in the lower half, as printed on real cards.
void pip(const Canvas& c, int suit, double x, double y, double size, bool inverted, bool fourColour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Moving to the pip's centre first makes the half turn spin the suit in place.
    cairo_translate(cr, x, y);
    if (inverted) cairo_rotate(cr, M_PI);
    Art::drawSuit(c, suit, 0, 0, size, suitInk(suit, fourColour));
    cairo_restore(cr);
}

void cornerIndex(const Canvas& c, int suit, int number, bool fourColour) {
    cairo_t* cr = c.cr();
    Rgba col = suitInk(suit, fourColour);
    std::string r = rankText(number);
    // The second pass turns the axes half round from the bottom right corner, so the same
    // coordinates serve both indices: (9.5, 11.5) lands at (W - 9.5, H - 11.5).
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            cairo_translate(cr, CardPainter::W, CardPainter::H);
            cairo_rotate(cr, M_PI);
        }
        double cx = 9.5;
        // The two digits of the 10 need the condensed face and slightly more room to stay near the
        // size of the single letters.
        if (number == 10)
            c.fitText(Font::CondBold, 16, r, cx, 11.5, 0.5, 15, col);
        else
            c.fitText(Font::SerifBold, 16, r, cx, 11.5, 0.5, 13, col);
        Art::drawSuit(c, suit, cx, 25.5, 10, col);
        cairo_restore(cr);
    }
}

// Draws a three-pointed crown centred on (cx, cy). The middle tip rises h / 2 and the outer tips h
// * 0.2 above the centre; with w = 15, h is 8.25 and the tips rise about 4.1 and 1.7.
void crown(const Canvas& c, double cx, double cy, double w, const Rgba& col) {
    cairo_t* cr = c.cr();
    double h = w * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy - h * 0.2);
    cairo_line_to(cr, cx - w * 0.25, cy + h * 0.1);
    cairo_line_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w * 0.25, cy + h * 0.1);
    cairo_line_to(cr, cx + w / 2, cy - h * 0.2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    cairo_close_path(cr);
    c.set(col);
    cairo_fill(cr);
    // Puts a ball on each tip, its centre 1.2 above the point so that it overlaps the crown.
    // Filling inside the loop clears the path, which keeps the circles from being joined by lines.
    for (double dx : {-0.5, 0.0, 0.5}) {
        cairo_arc(cr, cx + dx * w, cy - (dx == 0 ? h / 2 : h * 0.2) - 1.2, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws the panel of a jack, queen or king; a number other than 12 or 13 is treated as a jack in
// tint and emblem.
void court(const Canvas& c, int suit, int number, bool fourColour) {
    cairo_t* cr = c.cr();
    Rgba col = suitInk(suit, fourColour);
    bool red = suit == 0 || suit == 3;
    // Equal margins left and right, and top and bottom, keep the panel centred, so the half turn
    // used below maps it onto itself.
    double fx = 18, fy = 13, fw = CardPainter::W - 36, fh = CardPainter::H - 26;
    // tinted panel with a fine diagonal hatch
    c.roundRect(fx, fy, fw, fh, 3);
    Rgba tint = number == 13 ? rgb(252, 236, 190) : number == 12 ? rgb(250, 226, 226) : rgb(222, 234, 250);
    c.vgrad(fy, fy + fh, tint.lighter(0.4), tint);
    cairo_fill(cr);
    // The clip cuts the hatch at the rounded panel edge, and the restore removes it again before
    // the frames are drawn.
    cairo_save(cr);
    c.roundRect(fx, fy, fw, fh, 3);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.6);
    c.set(col.alpha(0.13));
    // The lines run down to the left at 45 degrees, moving fh sideways over the panel's height.
    // Starts must therefore go on to fw + fh, as the line from there is the one that reaches the
    // bottom right corner.
    for (double d = -fh; d < fw + fh; d += 5) {
        cairo_move_to(cr, fx + d, fy);
        cairo_line_to(cr, fx + d - fh, fy + fh);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // double frame: suit colour outside, gold inside
    c.roundRect(fx, fy, fw, fh, 3);
    c.set(col);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    c.roundRect(fx + 2.5, fy + 2.5, fw - 5, fh - 5, 2);
    c.set(rgb(200, 158, 60));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);

    // upper half: emblem of the rank above the letter; lower half mirrored
    std::string letter = rankText(number);
    Rgba gold = rgb(196, 150, 40);
    // Both passes draw the same upper half; the second does so on axes turned half round the
    // card's centre.
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            cairo_translate(cr, CardPainter::W, CardPainter::H);
            cairo_rotate(cr, M_PI);
        }
        double cx = CardPainter::W / 2.0;
        if (number == 13)
            crown(c, cx, fy + 9, 15, gold);
        else if (number == 12) {
            // The queen's emblem is a gold disc with a coloured stone.
            cairo_arc(cr, cx, fy + 9, 4.2, 0, 2 * M_PI);
            c.set(gold);
            cairo_fill(cr);
            cairo_arc(cr, cx, fy + 9, 1.9, 0, 2 * M_PI);
            // In the four-colour deck, clubs and diamonds have their own ink, so the stone takes a
            // lighter shade of it. Otherwise it is red or blue by suit.
            c.set(fourColour && suit >= 2 ? col.lighter(0.3) : red ? rgb(230, 60, 80) : rgb(60, 90, 200));
            cairo_fill(cr);
        } else {
            // The jack's emblem is a plain gold triangle.
            cairo_move_to(cr, cx - 5.5, fy + 13);
            cairo_line_to(cr, cx, fy + 5);
            cairo_line_to(cr, cx + 5.5, fy + 13);
            cairo_close_path(cr);
            c.set(gold);
            cairo_fill(cr);
        }
        // The letter sits left of the centre and the small suit right of it, so the two share one
        // line.
        c.fitText(Font::SerifBold, 24, letter, cx - 5, fy + 28, 0.5, 24, col);
        Art::drawSuit(c, suit, cx + 11, fy + 28, 11, col);
        cairo_restore(cr);
    }
    // centre band separating the halves
    cairo_move_to(cr, fx + 4, CardPainter::H / 2.0);
    cairo_line_to(cr, fx + fw - 4, CardPainter::H / 2.0);
    c.set(col.alpha(0.5));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}
}  // namespace

// The picture size is rounded to whole pixels: 75 units at scale 1.5 are 112.5 and become 113.
CanvasPtr CardPainter::face(int suit, int number, double scale, bool fourColour) {
    auto c = makeCanvas(int(std::lround(W * scale)), int(std::lround(H * scale)));
    blank(*c);
    cairo_t* cr = c->cr();
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cornerIndex(*c, suit, number, fourColour);
    if (number == 1) {
        // The spade is drawn larger than the other aces and gets the ring below.
        double size = suit == 1 ? 42 : 36;
        Art::drawSuit(*c, suit, W / 2.0, H / 2.0, size, suitInk(suit, fourColour));
        if (suit == 1) {  // the ace of spades carries a ring
            cairo_arc(cr, W / 2.0, H / 2.0 - 1, 27, 0, 2 * M_PI);
            c->set(rgb(22, 24, 30, 0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    } else if (number <= 10) {
        // The outer columns lie 12 units either side of the centre of a 75-unit card.
        double colX[3] = {25.5, W / 2.0, 49.5};
        double top = 23, bottom = H - 23;
        // Pips shrink as their number grows, so that neighbours in a column do not run together.
        double size = number <= 3 ? 17 : number <= 6 ? 15.5 : 13.5;
        if (number == 2 || number == 3) {
            top = 24;
            bottom = H - 24;
        }
        for (const Pip& p : pips(number)) {
            // Turns the row fraction into a height. On a card 114 high the field runs from 23 to
            // 91, so row 0.5 gives 57, the middle, and row 1/6 gives about 34.3.
            double y = top + (bottom - top) * p.row;
            // The test is strict, so pips on the middle row stay upright.
            pip(*c, suit, colX[p.col], y, size, p.row > 0.5, fourColour);
        }
    } else {
        court(*c, suit, number, fourColour);
    }
    cairo_restore(cr);
    return c;
}

CanvasPtr CardPainter::back(int design, double scale) {
    auto c = makeCanvas(int(std::lround(W * scale)), int(std::lround(H * scale)));
    blank(*c);
    cairo_t* cr = c->cr();
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    struct Scheme {
        Rgba a, b, line;
    };
    const Scheme schemes[4] = {
        {rgb(176, 24, 36), rgb(120, 12, 24), rgb(255, 214, 200, 0.55)},  // red lattice
        {rgb(28, 26, 30), rgb(10, 10, 12), rgb(226, 186, 80, 0.7)},      // black and gold
        {rgb(92, 36, 140), rgb(56, 18, 92), rgb(186, 240, 110, 0.55)},   // purple and lime
        {rgb(12, 112, 120), rgb(6, 70, 78), rgb(210, 240, 244, 0.55)},   // teal and silver
    };
    // The mask keeps the index inside the table; paint() asks for designs 0 to 3, one for each
    // scheme.
    const Scheme& s = schemes[design & 3];
    double x = 5, y = 5, w = W - 10, h = H - 10;
    c->roundRect(x, y, w, h, 4);
    c->vgrad(y, y + h, s.a, s.b);
    cairo_fill(cr);
    // Clipping lets the patterns below overshoot the panel instead of working out where each line
    // ends.
    cairo_save(cr);
    c->roundRect(x, y, w, h, 4);
    cairo_clip(cr);
    c->set(s.line);
    cairo_set_line_width(cr, 0.9);
    if (design == 0) {  // diamond lattice
        // Each step starts two 45-degree lines at the top edge, one leaning right and one left.
        // Starting at -h and running to w + h lets the two families cover the bottom corners too.
        for (double d = -h; d < w + h; d += 7) {
            cairo_move_to(cr, x + d, y);
            cairo_line_to(cr, x + d + h, y + h);
            cairo_move_to(cr, x + d, y);
            cairo_line_to(cr, x + d - h, y + h);
        }
        cairo_stroke(cr);
    } else if (design == 1) {  // sunburst
        double cx = W / 2.0, cy = H / 2.0;
        for (int i = 0; i < 36; ++i) {
            // 36 rays are 10 degrees apart. Their length of 90 reaches past the panel's corners,
            // and the clip trims them.
            double a = i * M_PI / 18;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 90 * std::cos(a), cy + 90 * std::sin(a));
        }
        cairo_stroke(cr);
        for (double r = 8; r < 70; r += 9) {
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            // Stroking inside the loop clears the path, so no line joins one circle to the next.
            cairo_stroke(cr);
        }
    } else if (design == 2) {  // rings
        // Odd rows shift by 5, half the spacing, so rings sit between those of the row above. The
        // offsets 4, 14 and 24 divide to 0, 1 and 2, so the second row is the shifted one.
        for (double yy = y + 4; yy < y + h + 8; yy += 10)
            for (double xx = x + ((int((yy - y) / 10) % 2) ? 5 : 0); xx < x + w + 8; xx += 10) {
                // Separates the rings, which share one stroke and would otherwise be linked by
                // lines.
                cairo_new_sub_path(cr);
                cairo_arc(cr, xx, yy, 3.6, 0, 2 * M_PI);
            }
        cairo_stroke(cr);
    } else {  // chevrons
        for (double yy = y - 6; yy < y + h + 6; yy += 7) {
            // Each chevron ends where the next begins, so a row forms one continuous zigzag.
            for (double xx = x; xx < x + w; xx += 10) {
                cairo_move_to(cr, xx, yy + 4);
                cairo_line_to(cr, xx + 5, yy);
                cairo_line_to(cr, xx + 10, yy + 4);
            }
        }
        cairo_stroke(cr);
    }
    // Ends the clip but keeps the card scale, which the last restore removes.
    cairo_restore(cr);
    // inner border and centre medallion
    c->roundRect(x + 3, y + 3, w - 6, h - 6, 3);
    c->set(s.line.alpha(0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    double cx = W / 2.0, cy = H / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The stretch makes the circle an ellipse 15 wide and 18.75 high from its centre. It is undone
    // before the stroke, because a line drawn under it would be thicker at the top and bottom.
    cairo_scale(cr, 1, 1.25);
    cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
    cairo_restore(cr);
    c->set(s.b.darker(0.2));
    cairo_fill_preserve(cr);
    c->set(s.line.alpha(1));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The medallions are heart, spade, diamond and club for designs 0 to 3.
    int suit = design == 0 ? 0 : design == 1 ? 1 : design == 2 ? 3 : 2;
    Art::drawSuit(*c, suit, cx, cy, 16, s.line.alpha(1));
    cairo_restore(cr);
    return c;
}

void CardPainter::paint(Atlas& atlas) {
    for (int s = 0; s < 4; ++s)
        for (int n = 1; n <= 13; ++n) {
            char name[64];
            // Ranks are padded to two digits, so the ace of hearts is
            // poker_card_heart01_normal.png.
            std::snprintf(name, sizeof name, "poker_card_%s%02d_normal.png", kSuitWord[s], n);
            atlas.add(name, face(s, n));
        }
    // the four-colour deck: only clubs and diamonds change
    for (int s = 2; s < 4; ++s)
        for (int n = 1; n <= 13; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, "poker_card_%s%02d_four.png", kSuitWord[s], n);
            atlas.add(name, face(s, n, 1.0, true));
        }
    atlas.add("poker_card_back_normal.png", back(0));
    atlas.add("poker_card_back1_normal.png", back(1));
    atlas.add("poker_card_back2_normal.png", back(2));
    atlas.add("poker_card_back3_normal.png", back(3));

    // hold marker: a gold rim round the card and a "HELD" tab astride its top edge. The picture
    // reaches kHeldTab / 2 above and below the card (it is centred on the card), so the tab sits
    // on the card's white top margin and covers no pip, court frame or corner index.
    {
        const double ext = kHeldTab / 2;
        auto c = makeCanvas(W, int(H + 2 * ext));
        cairo_t* cr = c->cr();
        // The inset is half the line width, so the rim's outer edge follows the card's edge, which
        // starts ext below the top of the picture.
        c->roundRect(1.25, ext + 1.25, W - 2.5, H - 2.5, 5.5);
        c->set(rgb(255, 204, 40, 0.95));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        double tw = 38, th = kHeldTab, tx = (W - tw) / 2, ty = 0;
        // The shadow lies 1.5 lower and is drawn first, so it shows just under the tab.
        c->fillRoundRect(tx, ty + 1.5, tw, th, 5, {0, 0, 0, 0.35});
        c->roundRect(tx, ty, tw, th - 0.5, 5);
        c->vgrad(ty, ty + th, rgb(255, 230, 110), rgb(240, 170, 20));
        cairo_fill_preserve(cr);
        c->set(rgb(150, 90, 0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        c->fitText(Font::SansBold, 10, "HELD", W / 2.0, ty + th / 2, 0.5, tw - 6, rgb(90, 30, 0));
        // frameKey() supplies the frame name for the play_card_hold key on this sheet; the wild
        // badge and win highlight get theirs the same way.
        atlas.add(catalog().frameKey("play_card_hold", atlas.stem()), std::move(c));
    }
    // wild badge
    {
        int bw = 40, bh = 17;
        auto c = makeCanvas(bw, bh);
        cairo_t* cr = c->cr();
        // The box is 16 high, so a radius of 8 makes the ends full half circles.
        c->roundRect(0.5, 0.5, bw - 1, bh - 1, 8);
        c->vgrad(0, bh, rgb(200, 250, 90), rgb(90, 170, 20));
        cairo_fill_preserve(cr);
        c->set(rgb(30, 70, 0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        c->fitText(Font::SansBold, 11, "WILD", bw / 2.0, bh / 2.0, 0.5, bw - 6, rgb(20, 50, 0));
        atlas.add(catalog().frameKey("play_card_wild", atlas.stem()), std::move(c));
    }
    // win highlight: a glowing frame slightly larger than a card
    {
        // Leaves a margin of 9 on each side for the glow, with the card itself at (9, 9).
        int hw = W + 18, hh = H + 18;
        auto c = makeCanvas(hw, hh);
        cairo_t* cr = c->cr();
        // Draws rings from 8 units outside the card inwards. They are 2 wide but 1 apart, so
        // neighbours overlap and the faint alpha of 0.11 builds up to about 0.21. The outermost
        // line is centred at 1 and covers 0 to 2, just inside the picture.
        for (int i = 8; i >= 1; --i) {
            c->roundRect(9 - i, 9 - i, W + 2 * i, H + 2 * i, 6 + i);
            c->set(rgb(255, 220, 60, 0.11));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        // The bright line is centred 2 units outside the card and drawn over the glow.
        c->roundRect(7, 7, W + 4, H + 4, 8);
        c->set(rgb(255, 245, 170, 1));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        atlas.add(catalog().frameKey("play_card_high_light", atlas.stem()), std::move(c));
    }
    // Both prefixes lead to this one sheet, and _png and _img both name its picture, so a changed
    // sheet name reaches all six keys from here.
    for (const char* k : {"play_card", "play_card_item"}) {
        catalog().key(std::string(k) + "_plist", atlas.plistName(), Catalog::Kind::Sheet);
        catalog().key(std::string(k) + "_png", atlas.pngName(), Catalog::Kind::Sheet);
        catalog().key(std::string(k) + "_img", atlas.pngName(), Catalog::Kind::Sheet);
    }
}
