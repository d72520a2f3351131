/*
 * Composes mock-up screens from frames that are already baked. Stage indexes the frames and
 * pictures of an Output by name and draws them at design coordinates, where y grows upwards.
 * LayoutFile walks the node tree of a layout XML file and draws it through a Stage, with a
 * Dressing supplying sample texts, swapped frames and moved nodes. Preview::screens() builds the
 * tables with table(), most other screens from layout files, and uses some finished screens as the
 * backdrop of later ones. Painting and publishing of positions must be done before it runs.
 */
#include "tools/baker/Preview.h"

#include "Classes/cards/rules/VariantRules.h"
#include "tools/baker/Art.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Design.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

using namespace design;

namespace {
// Holds plain pointers into the Output, so the Output must outlive the Stage and keep its canvases
// in place. Pictures are entered after atlas frames, so a picture replaces a frame of the same
// name.
class Stage {
public:
    explicit Stage(Output& out) {
        for (Atlas* a : out.atlases())
            for (auto& f : a->frames()) m_frames[f.first] = f.second.get();
        for (auto& [n, c] : out.pictures()) m_frames[n] = c;
    }
    // draws frame `name` with its anchor (ax, ay) at design point (x, y), turned `degrees` clockwise
    void put(const Canvas& c, const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
             double alpha = 1, double degrees = 0) const {
        auto it = m_frames.find(name);
        // An unknown name draws nothing and reports nothing, so a renamed frame simply disappears
        // from the mock-ups.
        if (it == m_frames.end()) return;
        const Canvas& f = *it->second;
        cairo_save(c.cr());
        // The origin moves to the anchor point before the turn, so the frame rotates about its
        // anchor. kH - y flips the design y, and 1 - ay flips the anchor: a 100 px high frame with
        // ay = 0 is painted from -100 to 0 and stands on the point, with ay = 1 it hangs from it.
        cairo_translate(c.cr(), x, kH - y);
        cairo_rotate(c.cr(), degrees * M_PI / 180);
        c.paint(f, -f.width() * ax, -f.height() * (1 - ay), 1.0, alpha);
        cairo_restore(c.cr());
    }
    void label(const Canvas& c, const std::string& text, double x, double y, double align, double size = 22) const {
        c.fitText(Font::Digit, size, text, x, kH - y, align, 0, rgb(229, 246, 118));
    }

private:
    std::map<std::string, const Canvas*> m_frames;
};

// What a mock-up shows differently from a layout file's own values, by node name or member:
// sample texts for labels, other frames (a variant's pictures), other positions (the baked
// ones the screen moves a node to), hidden nodes to show and the picture a scroll view holds.
struct Dressing {
    std::map<std::string, std::string> texts, frames;
    // A move replaces the node's own pos and is still added to its parent's origin, so a
    // design-space position fits only a node whose parent sits at 0,0.
    std::map<std::string, std::pair<double, double>> moves;
    std::set<std::string> shown;
    std::map<std::string, std::string> pictures;  // scroll view -> the picture at its container's top
};

// A screen's layout file (assets/layouts), drawn the way the game builds it: sprites, buttons
// (their normal picture), coloured layers and sampled labels at the file's positions. Every
// fault (no file, bad XML, a node the mock-up asks for and the file lacks) is kept in `errors`.
class LayoutFile {
public:
    // After a failed load m_root stays null and draw() does nothing, so one bad file costs its own
    // nodes and not the whole run. m_root points into m_doc and lives as long as it does; `errors`
    // is kept by reference and must outlive this object.
    LayoutFile(const std::string& dir, const std::string& name, std::vector<std::string>& errors)
        : m_file(name + ".layout"), m_errors(errors) {
        if (m_doc.LoadFile((dir + "/" + m_file).c_str()) != tinyxml2::XML_SUCCESS) {
            fail("cannot read " + dir + "/" + m_file);
            return;
        }
        const tinyxml2::XMLElement* layout = m_doc.FirstChildElement("layout");
        m_root = layout ? layout->FirstChildElement("node") : nullptr;
        if (!m_root) fail("no root node");
    }

    void draw(const Stage& s, const Canvas& c, const Dressing& d = {}) const {
        if (m_root) walk(s, c, d, m_root, 0, 0);
    }

    // Where the node named `name` (or bound to member `name`) sits in design space.
    std::pair<double, double> at(const std::string& name) const {
        // A node that is not found is reported and gives 0,0, so the caller can go on drawing.
        double x = 0, y = 0;
        if (!m_root || !find(m_root, name, 0, 0, x, y)) fail("no node '" + name + "'");
        return {x, y};
    }

private:
    static std::string id(const tinyxml2::XMLElement* e) {
        const char* n = e->Attribute("name");
        if (!n) n = e->Attribute("member");
        return n ? n : "";
    }
    static std::string text(const tinyxml2::XMLElement* e, const char* attr) {
        const char* v = e->Attribute(attr);
        return v ? v : "";
    }
    // "a,b" (or "a,b,c") into numbers; `fallback` when the attribute is absent
    static std::vector<double> numbers(const tinyxml2::XMLElement* e, const char* attr, std::vector<double> fallback) {
        // The result has exactly as many entries as `fallback`, so callers can index it without
        // checks: with a fallback of two, "10" gives 10,0 and "1,2,3" gives 1,2. Missing entries
        // become 0, not the fallback's value. Parsing stops at the first text that is neither a
        // number nor a comma, which also keeps the loop from standing still.
        const char* v = e->Attribute(attr);
        if (!v) return fallback;
        std::vector<double> out;
        for (const char* p = v; *p;) {
            char* end = nullptr;
            out.push_back(std::strtod(p, &end));
            p = *end == ',' ? end + 1 : end;
            if (end == p && *p) break;
        }
        out.resize(fallback.size(), 0);
        return out;
    }
    static bool centred(const std::string& kind) {
        return kind == "Sprite" || kind == "Label" || kind == "MenuItemImage";
    }

    // Depth first, and the first match in file order wins. Each level adds its pos, so a node at
    // 20,30 inside a parent at 100,200 is found at 120,230. Visibility, scroll offsets and
    // Dressing moves play no part; x and y are written only on a match.
    bool find(const tinyxml2::XMLElement* e, const std::string& name, double ox, double oy, double& x,
              double& y) const {
        const std::vector<double> pos = numbers(e, "pos", {0, 0});
        if (id(e) == name) {
            x = ox + pos[0];
            y = oy + pos[1];
            return true;
        }
        for (auto* k = e->FirstChildElement("node"); k; k = k->NextSiblingElement("node"))
            if (find(k, name, ox + pos[0], oy + pos[1], x, y)) return true;
        return false;
    }

    void walk(const Stage& s, const Canvas& c, const Dressing& d, const tinyxml2::XMLElement* e, double ox,
              double oy) const {
        const std::string kind = text(e, "kind"), name = id(e), visible = text(e, "visible");
        // A hidden node takes its whole subtree with it, unless the Dressing lists it in `shown`.
        if ((visible == "false" || visible == "0") && !d.shown.count(name)) return;
        std::vector<double> pos = numbers(e, "pos", {0, 0});
        if (d.moves.count(name)) pos = {d.moves.at(name).first, d.moves.at(name).second};
        const double x = ox + pos[0], y = oy + pos[1];
        // Sprites, labels and menu images are anchored at their centre unless the file says
        // otherwise, other kinds at the lower left corner.
        const double a = centred(kind) ? 0.5 : 0;
        const std::vector<double> anchor = numbers(e, "anchor", {a, a});
        const double alpha = numbers(e, "opacity", {255})[0] / 255, turn = numbers(e, "rotation", {0})[0];
        // The Dressing's frame wins over the file's. A sprite without a "frame" attribute falls
        // back to "file", and a leading '#' is cut off, so "#a.png" is looked up as "a.png".
        auto frame = [&](const char* attr) {
            auto it = d.frames.find(name);
            std::string f = it != d.frames.end() ? it->second : text(e, attr);
            if (f.empty() && std::string(attr) == "frame") f = text(e, "file");
            return f.rfind('#', 0) == 0 ? f.substr(1) : f;
        };
        // Children get only this origin from their parent; its opacity and rotation are not passed
        // down.
        double cx = x, cy = y;  // where children go
        bool clipped = false;
        if (kind == "Sprite") {
            s.put(c, frame("frame"), x, y, anchor[0], anchor[1], alpha, turn);
        } else if (kind == "MenuItemImage") {
            s.put(c, frame("normal"), x, y, anchor[0], anchor[1], alpha, turn);
        } else if (kind == "LayerColor") {
            const std::vector<double> colour = numbers(e, "color", {0, 0, 0});
            std::vector<double> size = numbers(e, "size", {0, 0});
            // A layer with no size of its own covers the whole screen.
            if (size[0] == 0 && size[1] == 0) size = {kW, kH};
            cairo_rectangle(c.cr(), x, kH - y - size[1], size[0], size[1]);
            c.set(rgb(int(colour[0]), int(colour[1]), int(colour[2]), alpha));
            cairo_fill(c.cr());
        } else if (kind == "Label") {
            auto it = d.texts.find(name);
            // Labels without a sample text are left blank. The vertical anchor is not used here;
            // only anchor[0] sets the alignment.
            if (it != d.texts.end()) {
                const std::string font = text(e, "font");
                const Font f = font.find("DIGIT") != std::string::npos  ? Font::Digit
                               : font.find("Bold") != std::string::npos ? Font::SansBold
                                                                        : Font::Sans;
                const std::vector<double> colour = numbers(e, "color", {255, 255, 255});
                c.fitText(f, numbers(e, "fontSize", {12})[0], it->second, x, kH - y, anchor[0],
                          numbers(e, "fitWidth", {0})[0], rgb(int(colour[0]), int(colour[1]), int(colour[2])));
            }
        } else if (kind == "ScrollView") {
            // A missing viewSize falls back to size, and a missing containerSize to the view,
            // which means no scrolling.
            std::vector<double> view = numbers(e, "viewSize", numbers(e, "size", {0, 0}));
            const std::vector<double> content = numbers(e, "containerSize", view);
            cairo_save(c.cr());
            cairo_rectangle(c.cr(), x, kH - y - view[1], view[0], view[1]);
            cairo_clip(c.cr());
            clipped = true;
            // The container's origin drops below the view by the surplus height: at y = 50, a 600
            // high view of 1190 high content starts at 50 + 600 - 1190 = -540, so both tops meet
            // at 650.
            cy = y + view[1] - content[1];  // the container starts scrolled to its top
            auto it = d.pictures.find(name);
            if (it != d.pictures.end()) s.put(c, it->second, x, y + view[1], 0, 1);
        }
        for (auto* k = e->FirstChildElement("node"); k; k = k->NextSiblingElement("node")) walk(s, c, d, k, cx, cy);
        // The clip has to last until the children are drawn, or they would spill out of the scroll
        // view.
        if (clipped) cairo_restore(c.cr());
    }

    void fail(const std::string& what) const { m_errors.push_back(m_file + ": " + what); }

    std::string m_file;
    std::vector<std::string>& m_errors;
    tinyxml2::XMLDocument m_doc;
    const tinyxml2::XMLElement* m_root = nullptr;
};

// Stacks the table from back to front, so the order of the calls is the order of the layers. n
// counts variants from 1, and at() throws when it is out of range.
CanvasPtr table(const Stage& s, int n, const char* cards[5], bool held[5], const std::string& caption) {
    const VariantPictures& keys = VariantRules::all().at(n - 1).pictures;
    auto c = makeCanvas(480, 800);
    s.put(*c, std::string(keys.upKey) + ".png", 240, (kH + kUpperBottom) / 2);
    if (keys.fire)
        s.put(*c, "gamepage_bg_fire2_normal.png", 240, kFireY);
    else if (keys.shineKey)
        s.put(*c, std::string(keys.shineKey) + ".png", 240, kShineY);
    s.put(*c, std::string(keys.downKey) + ".png", 240, kUpperBottom / 2);
    s.put(*c, caption, 240, kRewardY);
    s.label(*c, "25", kWinPanel[1] - 8, kReadoutLabelY, 1);
    s.label(*c, "5", 240, kReadoutLabelY, 0.5);
    s.label(*c, "1495", kCreditPanel[1] - 8, kReadoutLabelY, 1);
    s.put(*c, keys.backNormal() + ".png", kBackX, kTopBarY);
    s.put(*c, keys.paytableNormal() + ".png", kPaytableX, kTopBarY);
    s.put(*c, "gamepage_btn_setting_normal.png", kSettingX, kTopBarY);
    s.put(*c, "gamepage_btn_betone_unselected.png", kBetOneX, kBottomY);
    s.put(*c, "gamepage_btn_betmax_unselected.png", kBetMaxX, kBottomY);
    s.put(*c, "gamepage_btn_deal_normal.png", kDealX, kBottomY);
    for (int i = 0; i < 5; ++i) {
        if (held[i]) s.put(*c, "play_card_high_light.png", kCardX[i], kCardY);
        s.put(*c, cards[i], kCardX[i], kCardY);
        // Wild cards are recognised by frame name: "poker_card_club02_normal.png" contains "02_",
        // while "poker_card_back2_normal.png" does not, so a card back gets no mark. The offsets
        // come to about 24.2 right of and 28.5 below the card's centre, reckoned for a card of 75
        // x 114.
        if (n >= 5 && n <= 6 && std::string(cards[i]).find("02_") != std::string::npos)
            s.put(*c, "play_card_wild.png", kCardX[i] - 37.5 + 75 - 40 / 3.0, kCardY - 57 + 114 * 0.25);
        if (held[i]) s.put(*c, "play_card_hold.png", kCardX[i], kCardY);
        s.put(*c, held[i] ? "gamepage_btn_hold_selected.png" : "gamepage_btn_hold_normal.png", kCardX[i], kHoldY);
    }
    return c;
}
}  // namespace

// The order of the entries matters: later screens take earlier ones as backdrop by index, namely
// v[0] and v[1] (tables), v[3] (home) and v[4] (chooser). A screen inserted before these would put
// the wrong picture behind the dialogs.
std::vector<std::pair<std::string, CanvasPtr>> Preview::screens(Output& out, const std::string& layoutDir,
                                                                std::vector<std::string>& errors) {
    Stage s(out);
    std::vector<std::pair<std::string, CanvasPtr>> v;
    {
        const char* cards[5] = {"poker_card_spade13_normal.png", "poker_card_heart13_normal.png",
                                "poker_card_club07_normal.png", "poker_card_diamond04_normal.png",
                                "poker_card_spade02_normal.png"};
        bool held[5] = {true, true, false, false, false};
        v.emplace_back("table-jacks", table(s, 1, cards, held, "reward_please_deal_again.png"));
    }
    {
        const char* cards[5] = {"poker_card_club02_normal.png", "poker_card_diamond09_normal.png",
                                "poker_card_heart09_normal.png", "poker_card_spade09_normal.png",
                                "poker_card_back2_normal.png"};
        bool held[5] = {true, true, true, true, false};
        v.emplace_back("table-deuces", table(s, 5, cards, held, "reward_four_for_a_kind.png"));
    }
    {
        const char* cards[5] = {"poker_card_heart10_normal.png", "poker_card_heart11_normal.png",
                                "poker_card_heart12_normal.png", "poker_card_heart13_normal.png",
                                "poker_card_heart01_normal.png"};
        bool held[5] = {true, true, true, true, true};
        auto c = table(s, 7, cards, held, "reward_royal_flush.png");
        s.put(*c, "win_royal_flush1.png", 240, 400);
        v.emplace_back("table-double-bonus", std::move(c));
    }
    // The screens made from layout files are drawn from those files, with what their code adds.
    auto screen = [&](const std::string& name, const Dressing& d = {}, const Canvas* under = nullptr) {
        auto c = makeCanvas(480, 800);
        if (under) c->paint(*under, 0, 0);
        LayoutFile(layoutDir, name, errors).draw(s, *c, d);
        return c;
    };
    auto published = [&](const std::string& key) {
        double x = 0, y = 0;
        if (!catalog().positionOf(key, x, y)) errors.push_back("no published position '" + key + "'");
        return std::make_pair(x, y);
    };
    {
        auto c = screen("homescene");
        // the demonstration hand the home screen deals: its caption and five cards in the home slots
        const auto caption = published("main_label_reward");
        s.put(*c, "reward_show_flush.png", caption.first, caption.second);
        const char* cards[5] = {"poker_card_club01_normal.png", "poker_card_club10_normal.png",
                                "poker_card_club11_normal.png", "poker_card_club12_normal.png",
                                "poker_card_club13_normal.png"};
        for (int i = 0; i < 5; ++i) s.put(*c, cards[i], kCardX[i], kHomeCardY);
        v.emplace_back("home", std::move(c));
    }
    {
        Dressing d;
        d.texts = {{"labelTotalCredits", "1495"}, {"labelLevel", "3"}, {"labelBonusTime", "42"}};
        auto c = screen("choosescene", d);
        // the carousel's centre item with its neighbours faded, and the page dots
        s.put(*c, "chosepage_level_12lock_normal.png", kChooseCentreX - kChooseStep, kChooseCentreY, 0.5, 0.5, 0.5);
        s.put(*c, "chosepage_level_02_normal.png", kChooseCentreX + kChooseStep, kChooseCentreY, 0.5, 0.5, 0.5);
        s.put(*c, "chosepage_level_01_better_normal.png", kChooseCentreX, kChooseCentreY);
        for (int i = 0; i < 8; ++i)
            s.put(*c,
                  i == 0   ? "chosepage_point_on_normal.png"
                  : i == 1 ? "chosepage_point_lock_normal.png"
                           : "chosepage_lock_on_normal.png",
                  kChooseDotX + kChooseDotStep * i, kChooseDotY);
        v.emplace_back("chooser", std::move(c));
    }
    v.emplace_back("settings", screen("settingscene", {}, v[0].second.get()));
    {
        // the Deuces Wild paytable: its own header and close button, the table picture in the scroll view
        Dressing d;
        d.frames = {{"paytableUp", "paytable_bg_up5_normal.png"}, {"btnClose", "paytable_btn_up5_close_normal.png"}};
        d.moves = {{"btnClose", published("paytable_btn_close_level5")}};
        d.pictures = {{"paytableScroll", "paytable_bg_down5_normal.png"}};
        d.texts = {{"paytableReturn", "99.73 % with perfect play at bet 5"}};
        auto c = screen("paytablescene", d, v[1].second.get());
        v.emplace_back("paytable", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[3].second, 0, 0);
        s.put(*c, "quit_bg.png", kW / 2, kH / 2);
        const char* parts[4][2] = {{"quit_game_banner.png", "quit_default_game"},
                                   {"quit_btn_exit.png", "quit_btn_exit"},
                                   {"quit_btn_cancel.png", "quit_btn_cancel"},
                                   {"quit_btn_try.png", "quit_btn_try"}};
        // These are drawn over the box just painted, each at the position published under its own
        // key, which can differ from the file name, as with the banner.
        for (auto& part : parts) {
            const auto at = published(part[1]);
            s.put(*c, part[0], at.first, at.second);
        }
        v.emplace_back("quit", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[4].second, 0, 0);
        // the chooser builds its unlock offer in code at its layout's places
        LayoutFile chooser(layoutDir, "choosescene", errors);
        const auto offer = chooser.at("unlockOfferAt"), cancel = chooser.at("unlockCancelAt"),
                   buy = chooser.at("unlockBuyAt");
        s.put(*c, "bg_unlock.png", offer.first, offer.second);
        s.put(*c, "btn_cancel.png", cancel.first, cancel.second);
        s.put(*c, "btn_unlock.png", buy.first, buy.second);
        v.emplace_back("unlock-offer", std::move(c));
    }
    {
        Dressing d;
        d.texts = {{"bonusTimeLabel", "42"}};
        d.shown = {"numSprite"};
        v.emplace_back("broke", screen("brokenscene", d));
    }
    v.emplace_back("minbet", screen("minBetLayer", {}, v[1].second.get()));
    {
        Dressing d;
        // The keys must match the layout's node names letter for letter, odd spellings included; a
        // key that no node carries is ignored without an error.
        d.texts = {{"todayPlayedLabel", "12"},     {"todayWinLoseLabel", "-35"},    {"todayRolayFlushLabel", "0"},
                   {"historyPlayedLabel", "1024"}, {"historyWinLoseLabel", "2210"}, {"historyRolayFlushLabel", "1"}};
        v.emplace_back("stats", screen("statsscene", d));
    }
    {
        Dressing d;
        d.texts = {{"highScoreLabel", "12750"}};
        v.emplace_back("highscore", screen("highscorescene", d));
    }
    {
        Dressing d;
        d.texts = {{"versionLabel", "V1.0.0"}};
        v.emplace_back("help", screen("helpscene", d));
    }
    {
        // a few faces at three times their size, to judge the drawing itself
        auto c = makeCanvas(5 * 235, 352);
        c->set(rgb(30, 90, 50));
        cairo_paint(c->cr());
        const int cards[5][2] = {{1, 1}, {0, 10}, {2, 11}, {3, 12}, {1, 13}};
        for (int i = 0; i < 5; ++i) c->paint(*CardPainter::face(cards[i][0], cards[i][1], 3), 5 + i * 235, 5);
        v.emplace_back("cards-x3", std::move(c));
    }
    return v;
}
