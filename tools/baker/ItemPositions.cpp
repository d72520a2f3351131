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
    // the grid's outer left edge and width, and the left and right edges of its hand rows
    c.position("play_paytable_grid", kGridX, kGridW);
    c.position("play_paytable_row_edges", kGridX + 4, kGridX + kGridW - 4);
    // the three read-out panels as one band: lower-left corner and size (no particle crosses it)
    c.position("play_meters_origin", kWinPanel[0] - 2, kReadoutY - kReadoutH / 2 - 2);
    c.position("play_meters_size", kCreditPanel[1] - kWinPanel[0] + 4, kReadoutH + 6);
    // the coach's VALUES button, its rule and note backs (sizes), and the hold values panel
    c.position("play_btn_values", kValuesX, kTopBarY);
    c.position("play_hint_rule_size", kRuleBackW, kRuleBackH);
    c.position("play_hint_note_size", kNoteBackW, kNoteBackH);
    c.position("play_values_panel", kValuesPanel[0], kValuesPanel[1]);
    c.position("play_values_panel_size", kValuesPanel[2], kValuesPanel[3]);
    c.position("play_values_rows", kValuesFirstRow, kValuesRowStep);
    c.position("play_values_columns", kValuesColumnX, kValuesColumnStep);
    c.position("play_values_cells", kValuesValueX, kValuesDiffX);
    // a practice table's word and the size of its band
    c.position("play_label_practice", kW / 2, kPracticeY);
    c.position("play_practice_band_size", kPracticeBandW, kPracticeBandH);
    // particle emitters: where each one stands and its spread (position variance around it)
    c.position("play_particle_normal_at", 240, 600);
    c.position("play_particle_normal", 230, 200);
    c.position("play_particle_jet_at", 240, 500);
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
