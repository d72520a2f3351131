#include "tools/baker/ItemPositions.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/Design.h"

using namespace design;

void ItemPositions::registerAll() {
    Catalog& c = catalog();
    // play table
    c.position("play_bg_up", 240, (kH + kUpperBottom) / 2);
    c.position("play_bg_down", 240, kUpperBottom / 2);
    c.position("play_btn_back", kBackX, kTopBarY);
    c.position("play_btn_paytable", kPaytableX, kTopBarY);
    c.position("play_btn_setting", kSettingX, kTopBarY);
    c.position("play_btn_betone", kBetOneX, kBottomY);
    c.position("play_btn_betmax", kBetMaxX, kBottomY);
    c.position("play_btn_deal", kDealX, kBottomY);
    for (int i = 0; i < 5; ++i) c.position("play_btn_hold" + std::to_string(i + 1), kCardX[i], kHoldY);
    c.position("play_label_win", kWinPanel[1] - 8, kReadoutLabelY);
    c.position("play_label_bet", (kBetPanel[0] + kBetPanel[1]) / 2, kReadoutLabelY);
    c.position("play_label_credits", kCreditPanel[1] - 8, kReadoutLabelY);
    c.position("play_label_reward", 240, kRewardY);
    c.position("play_layer_losemask", 240, kCardY);
    c.position("play_sprite_shine", 240, kShineY);
    c.position("play_sprite_fire", 240, kFireY);
    // the paytable grid: left edge of the bet columns and inner top; column width and inner height
    c.position("play_paytable_cells", kGridColX0, kGridInnerTop);
    c.position("play_paytable_cell_size", kGridColW, kGridInnerH);
    // particle spreads (position variance around the emitter)
    c.position("play_particle_normal", 230, 200);
    c.position("play_particle_jet", 220, 10);
    // home screen caption above the demonstration hand
    c.position("main_label_reward", 240, 452);
    // banner advertisement slot at the bottom
    c.position("common_down_admob", 240, 30);
    // paytable close button (the Deuces Wild header is taller)
    c.position("paytable_btn_close", 438, 745);
    c.position("paytable_btn_close_level5", 438, 755);
    // quit dialog
    c.position("quit_default_game", 240, 468);
    c.position("quit_btn_exit", 96, 318);
    c.position("quit_btn_cancel", 240, 318);
    c.position("quit_btn_try", 384, 318);
}
