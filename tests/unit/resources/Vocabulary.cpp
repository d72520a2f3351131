/*
 * Supplies the expected bindings against which two parameterized suites check the layout files:
 * one reads the XML directly, the other goes through the engine's reader. Both compare complete
 * maps and sets with these entries, so a member or selector added to, renamed in or removed from a
 * layout needs the same change here. The table is built on the first call and then shared by const
 * reference for the rest of the run.
 */
#include "Vocabulary.h"

// Each entry gives the file, the root's class, the members with their kinds and the selectors, in
// the field order of Vocabulary. An empty {} is a demand too: the help screen must bind no
// selector and minBetLayer no member. Names are matched letter by letter, so a spelling such as
// todayRolayFlushLabel cannot be tidied here alone.
const std::vector<Vocabulary>& vocabulary() {
    static const std::vector<Vocabulary> v = {
        {"homescene.layout", "ZylMainScene",
         {{"soundItem", "item"}, {"rateItem", "item"}, {"highScoreItem", "item"}, {"moreItem", "item"},
          {"helpItem", "item"}, {"stateItem", "item"}, {"playItem", "item"}, {"buyItem", "item"},
          {"light1", "sprite"}, {"light2", "sprite"}, {"light3", "sprite"}, {"light4", "sprite"},
          {"kestravaneitem", "sprite"}},
         {"rateusPress", "moregamePress", "soundPress", "highscorePress", "statsPress", "helpPress", "playgamePress",
          "btnBuyChipPressed"}},
        {"choosescene.layout", "ZylChooseScene",
         {{"labelExp", "label"}, {"labelTotalCredits", "label"}, {"labelLevel", "label"}, {"labelBonusTime", "label"},
          {"labelExResult", "label"}, {"labelNum", "label"}, {"layerExchange", "layer"}, {"layerNoExchange", "layer"},
          {"layerExchangeSuc", "layer"}, {"btnExchange", "item"}, {"btnBack", "item"}, {"btnCart", "item"},
          {"expBar", "sprite"}, {"numSprite", "sprite"}, {"bonusTimerSprite", "sprite"}, {"bonusNoneSprite", "sprite"}},
         {"btnExchangePressed", "btnBackPressed", "btnExCancelPressed", "btnExcOKPressed", "btnClosePressed",
          "btnExcOKSucPressed", "cartPress"}},
        {"helpscene.layout", "ZylHelpScene", {{"versionLabel", "label"}}, {}},
        {"statsscene.layout", "ZylStatsScene",
         {{"todayPlayedLabel", "label"}, {"todayWinLoseLabel", "label"}, {"todayRolayFlushLabel", "label"},
          {"historyPlayedLabel", "label"}, {"historyWinLoseLabel", "label"}, {"historyRolayFlushLabel", "label"}},
         {"btnRecallPressed"}},
        {"highscorescene.layout", "ZylHighScoreScene", {{"highScoreLabel", "label"}}, {}},
        {"settingscene.layout", "ZylSettingScene",
         {{"btnMusic", "item"}, {"btnHint", "item"}, {"btnMusicTrack", "item"}, {"btnEffects", "item"},
          {"btnSpeed", "item"}, {"btnFourColour", "item"}},
         {"btnMenuPressed", "btnMusicPressed", "btnRateusPressed", "btnHintPressed", "btnRecallPressed",
          "btnMusicTrackPressed", "btnEffectsPressed", "btnSpeedPressed", "btnFourColourPressed"}},
        {"paytablescene.layout", "ZylPaytableScene",
         {{"paytableScroll", "scroll"}, {"paytableUp", "sprite"}, {"btnClose", "item"}}, {"btnClosePressed"}},
        {"brokenscene.layout", "ZylBrokeScene",
         {{"bonusTimeLabel", "label"}, {"labelNum", "label"}, {"btnCart", "item"}, {"numSprite", "sprite"}},
         {"closePress", "moregamePressed", "btnBugChipsPressed", "cartPress"}},
        {"minBetLayer.layout", "ZylMinBetScene", {}, {"closeBtnPressed"}},
    };
    return v;
}

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as Vocabulary.
void PrintTo(const Vocabulary& v, std::ostream* os) { *os << v.file; }
