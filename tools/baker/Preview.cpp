#include "tools/baker/Preview.h"

#include "Classes/cards/rules/VariantRules.h"
#include "tools/baker/Art.h"
#include "tools/baker/CardPainter.h"
#include "tools/baker/Design.h"

#include <map>

using namespace design;

namespace {
class Stage {
public:
    explicit Stage(Output& out) {
        for (Atlas* a : out.atlases())
            for (auto& f : a->frames()) m_frames[f.first] = f.second.get();
        for (auto& [n, c] : out.pictures()) m_frames[n] = c;
    }
    // draws frame `name` centred at design point (x, y)
    void put(const Canvas& c, const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
             double alpha = 1) const {
        auto it = m_frames.find(name);
        if (it == m_frames.end()) return;
        const Canvas& f = *it->second;
        c.paint(f, x - f.width() * ax, 800 - y - f.height() * (1 - ay), 1.0, alpha);
    }
    void label(const Canvas& c, const std::string& text, double x, double y, double align, double size = 22) const {
        c.fitText(Font::Digit, size, text, x, 800 - y, align, 0, rgb(229, 246, 118));
    }

private:
    std::map<std::string, const Canvas*> m_frames;
};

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
        if (n >= 5 && n <= 6 && std::string(cards[i]).find("02_") != std::string::npos)
            s.put(*c, "play_card_wild.png", kCardX[i] - 37.5 + 75 - 40 / 3.0, kCardY - 57 + 114 * 0.25);
        if (held[i]) s.put(*c, "play_card_hold.png", kCardX[i], kCardY);
        s.put(*c, held[i] ? "gamepage_btn_hold_selected.png" : "gamepage_btn_hold_normal.png", kCardX[i], kHoldY);
    }
    return c;
}
}  // namespace

std::vector<std::pair<std::string, CanvasPtr>> Preview::screens(Output& out) {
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
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_home.png", 240, 400);
        s.put(*c, "home_light_warm.png", 60, 800, 0.5, 1);
        s.put(*c, "home_light_cool.png", 310, 800, 0.5, 1);
        s.put(*c, "homepage_kestra_vane_on_normal.png", 240, 680);
        s.put(*c, "reward_show_flush.png", 240, 452);
        const char* cards[5] = {"poker_card_club01_normal.png", "poker_card_club10_normal.png",
                                "poker_card_club11_normal.png", "poker_card_club12_normal.png",
                                "poker_card_club13_normal.png"};
        for (int i = 0; i < 5; ++i) s.put(*c, cards[i], 67.5 + 87 * i, 363);
        s.put(*c, "home_btn_buy_normal.png", 412, 776);
        s.put(*c, "home_btn_play_normal.png", 240, 246);
        s.put(*c, "home_btn_help_normal.png", 88, 176);
        s.put(*c, "home_btn_stats_normal.png", 240, 176);
        s.put(*c, "home_btn_highscore_normal.png", 392, 176);
        s.put(*c, "home_btn_sound_normal.png", 88, 118);
        s.put(*c, "home_btn_rate_normal.png", 240, 118);
        s.put(*c, "home_btn_more_normal.png", 392, 118);
        v.emplace_back("home", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_choose.png", 240, 400);
        s.put(*c, "chosepage_level_12lock_normal.png", 240 - 315, 470, 0.5, 0.5, 0.5);
        s.put(*c, "chosepage_level_02_normal.png", 240 + 315, 470, 0.5, 0.5, 0.5);
        s.put(*c, "chosepage_level_01_better_normal.png", 240, 470);
        for (int i = 0; i < 8; ++i)
            s.put(*c,
                  i == 0   ? "chosepage_point_on_normal.png"
                  : i == 1 ? "chosepage_point_lock_normal.png"
                           : "chosepage_lock_on_normal.png",
                  145 + 30 * i, 200);
        s.put(*c, "choose_btn_back_normal.png", 58, 771);
        s.put(*c, "choose_btn_cart_normal.png", 432, 771);
        s.put(*c, "choose_btn_exchange_normal.png", 240, 128);
        s.put(*c, "choose_exp_bar.png", 113, 728, 0, 0.5);
        s.label(*c, "1495", 356, 771, 1);
        s.label(*c, "3", 77, 728, 0.5, 17);
        s.label(*c, "42", 369, 717, 0.5, 13);
        v.emplace_back("chooser", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[0].second, 0, 0);
        cairo_rectangle(c->cr(), 0, 0, 480, 800);
        c->set({0, 0, 0, 130 / 255.0});
        cairo_fill(c->cr());
        s.put(*c, "setting_panel.png", 240, 417.5);
        s.put(*c, "setting_btn_soundyes_normal.png", 240, 540);
        s.put(*c, "setting_btn_hintoff_normal.png", 240, 475);
        s.put(*c, "setting_btn_rate_normal.png", 240, 410);
        s.put(*c, "setting_btn_menu_normal.png", 240, 345);
        s.put(*c, "setting_btn_recall_normal.png", 240, 280);
        s.put(*c, "setting_options_panel.png", 240, 135);
        s.put(*c, "setting_btn_music_on.png", 100, 153);
        s.put(*c, "setting_btn_effects_on.png", 240, 153);
        s.put(*c, "setting_btn_speed_normal.png", 380, 153);
        s.put(*c, "setting_btn_fourcolour_off.png", 100, 101);
        v.emplace_back("settings", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[1].second, 0, 0);
        cairo_rectangle(c->cr(), 0, 0, 480, 800);
        c->set({0, 0, 0, 215 / 255.0});
        cairo_fill(c->cr());
        cairo_save(c->cr());
        cairo_rectangle(c->cr(), 20, 800 - 690, 440, 624);
        cairo_clip(c->cr());
        s.put(*c, "paytable_bg_down5_normal.png", 20, 690, 0, 1);
        cairo_restore(c->cr());
        s.put(*c, "paytable_bg_up5_normal.png", 240, 745);
        s.put(*c, "paytable_btn_up5_close_normal.png", 438, 755);
        v.emplace_back("paytable", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[3].second, 0, 0);
        s.put(*c, "quit_bg.png", 240, 400);
        s.put(*c, "quit_game_banner.png", 240, 468);
        s.put(*c, "quit_btn_exit.png", 96, 318);
        s.put(*c, "quit_btn_cancel.png", 240, 318);
        s.put(*c, "quit_btn_try.png", 384, 318);
        v.emplace_back("quit", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[4].second, 0, 0);
        s.put(*c, "bg_unlock.png", 240, 400);
        s.put(*c, "btn_cancel.png", 140, 400);
        s.put(*c, "btn_unlock.png", 340, 400);
        v.emplace_back("unlock-offer", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_broke.png", 240, 400);
        s.label(*c, "42", 240, 439, 0.5, 30);
        s.put(*c, "screens_btn_buy_normal.png", 240, 336);
        s.put(*c, "screens_btn_more_normal.png", 240, 276);
        s.put(*c, "screens_btn_close_normal.png", 240, 216);
        s.put(*c, "screens_btn_cart_normal.png", 440, 752);
        s.put(*c, "screens_num_badge.png", 462, 774);
        v.emplace_back("broke", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        c->paint(*v[1].second, 0, 0);
        cairo_rectangle(c->cr(), 0, 0, 480, 800);
        c->set({0, 0, 0, 150 / 255.0});
        cairo_fill(c->cr());
        s.put(*c, "minbet_panel.png", 240, 420);
        s.put(*c, "screens_btn_close_normal.png", 240, 340);
        v.emplace_back("minbet", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_stats.png", 240, 400);
        s.put(*c, "screens_btn_recall_normal.png", 240, 160);
        const char* vals[6] = {"12", "-35", "0", "1024", "2210", "1"};
        for (int i = 0; i < 3; ++i) {
            s.label(*c, vals[i], 290, 500 - 80 * i, 0.5, 19);
            s.label(*c, vals[3 + i], 402, 500 - 80 * i, 0.5, 19);
        }
        v.emplace_back("stats", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_highscore.png", 240, 400);
        s.label(*c, "12750", 240, 378, 0.5, 34);
        v.emplace_back("highscore", std::move(c));
    }
    {
        auto c = makeCanvas(480, 800);
        s.put(*c, "bg_help.png", 240, 400);
        c->fitText(Font::Sans, 13, "V1.0.0", 240, 800 - 48, 0.5, 0, rgb(230, 230, 230));
        v.emplace_back("help", std::move(c));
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
