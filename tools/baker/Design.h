#pragma once
// Where things sit on the 480 x 800 portrait design (origin bottom-left, y up). The pictures are
// drawn to these numbers and gameitemposition.plist publishes them, so art and placement agree.

namespace design {
constexpr double kW = 480, kH = 800;

// play table
constexpr double kUpperBottom = 384;  // the upper background covers 384 … 800
constexpr double kTopBarY = 770;      // top bar buttons
constexpr double kBackX = 58, kPaytableX = 240, kSettingX = 434;
constexpr int kBackW = 100, kBackH = 44, kPaytableBtnW = 150, kPaytableBtnH = 44, kSettingD = 50;
constexpr double kTitleY = 718;                      // variant title on the marquee
constexpr double kGridTop = 698, kGridBottom = 428;  // paytable grid on the upper background
constexpr double kGridX = 10, kGridW = 460, kGridColW = 52;
// The grid's five bet columns start here; header row and hand rows share the inner height.
constexpr double kGridColX0 = kGridX + kGridW - 5 * kGridColW - 6;
constexpr double kGridInnerTop = kGridTop - 4, kGridInnerH = kGridTop - kGridBottom - 8;
constexpr double kRewardY = 402;  // message strip
constexpr double kCardY = 323;    // card centres
constexpr double kCardX[5] = {67.5, 154.5, 241.5, 328.5, 415.5};
constexpr double kHoldY = 236;
constexpr int kHoldW = 78, kHoldH = 38;
constexpr double kReadoutY = 185, kReadoutH = 40;  // panels 165 … 205
constexpr double kReadoutLabelY = 180;
constexpr double kWinPanel[2] = {8, 152}, kBetPanel[2] = {170, 310}, kCreditPanel[2] = {328, 472};
constexpr double kBottomY = 106;
constexpr double kBetOneX = 84, kBetMaxX = 240, kDealX = 396;
constexpr int kBottomW = 144, kBottomH = 62;
constexpr double kShineY = 718, kFireY = 752;
// the coach: the VALUES button in the top bar between Paytable and Settings; the backs of the
// chart's rule (on the message strip) and of the note (on the hold buttons' row)
constexpr double kValuesX = 362;
// a practice table's word above the paytable grid, on a band of its own
constexpr double kPracticeY = 730, kPracticeBandW = 260, kPracticeBandH = 22;
constexpr double kRuleBackW = 400, kRuleBackH = 34, kNoteBackW = 440, kNoteBackH = 42;
// the hold values panel over the paytable grid: its lower-left corner and size; its rows (the
// first one's centre and the step) and two columns (the first one's left edge in the panel and
// the step); in a column, the right edges of the value and of the difference
constexpr double kValuesPanel[4] = {10, 418, 460, 300};
constexpr double kValuesFirstRow = 680, kValuesRowStep = 16.5;
constexpr double kValuesColumnX = 8, kValuesColumnStep = 230;
constexpr double kValuesValueX = 164, kValuesDiffX = 218;

// Where the game's configuration record puts the home screen's demonstration hand (the slots'
// top edge 420, cards centred 57 below it, in the table's columns) and the chooser's carousel
// (centre (240, 470), items 300 wide 15 apart) and page dots (from (145, 200) every 30): the
// mock-ups place the pieces those screens make in code by them.
constexpr double kHomeCardY = 363;
constexpr double kChooseCentreX = 240, kChooseCentreY = 470, kChooseStep = 315;
constexpr double kChooseDotX = 145, kChooseDotY = 200, kChooseDotStep = 30;
}  // namespace design
