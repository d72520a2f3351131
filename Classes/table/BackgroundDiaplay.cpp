#include "Classes/table/BackgroundDiaplay.h"

#include "Classes/app/ResourceManager.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
const char* const kRewardKeys[30] = {
    "reward_good_luck",
    "reward_select_the_hold_card",
    "reward_please_deal_again",
    "reward_flush",
    "reward_four_for_a_kind",
    "reward_full_house",
    "reward_royal_flush",
    "reward_straight",
    "reward_straight_flush",
    "reward_three_of_a_kind",
    "reward_two_pair",
    "reward_jacks_or_better",
    "reward_tens_or_better",
    "reward_four_aces_or_eights",
    "reward_four_sevens",
    "reward_five_of_a_kind",
    "reward_natural_royal_flush",
    "reward_four_deuces",
    "reward_wild_royal_flush",
    "reward_four_deuces_plus_ace",
    "reward_five_aces",
    "reward_five_3_5",
    "reward_five_6_k",
    "reward_four_2_3_or_4",
    "reward_four_5_k",
    "reward_four_aces",
    "reward_four_aces_w_2_3_or_4",
    "reward_four_2_3_or_4_w_A_4",
    "reward_show_flush",
    "reward_show_have_fun",
};
}  // namespace

const char* BackgroundDiaplay::rewardKey(int value) { return value >= 0 && value < 30 ? kRewardKeys[value] : nullptr; }

BackgroundDiaplay* BackgroundDiaplay::create() {
    auto* strip = new BackgroundDiaplay();
    if (!strip->init()) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool BackgroundDiaplay::init() {
    if (!kv::Sprite::init()) return false;
    ResourceManager* res = ResourceManager::defaultResourceManager();
    kv::SpriteFrameCache::shared().addSpriteFramesWithFile(res->getResourceName("play_bg_plist"),
                                                           res->getResourceName("play_bg_png"));
    showNumber = SHOW_GOOD_LUCK;
    changeDisplayTexture();
    return true;
}

void BackgroundDiaplay::setShowRewardNumber(SHOW_NUMBER_REWARD value) {
    if (!rewardKey(value)) return;
    showNumber = value;
    changeDisplayTexture();
}

std::string BackgroundDiaplay::getCurrentShowTexture() const {
    const char* key = rewardKey(showNumber);
    return key ? ResourceManager::defaultResourceManager()->getResourceName(key) : std::string();
}

void BackgroundDiaplay::changeDisplayTexture() {
    const std::string frame = getCurrentShowTexture();
    if (frame.empty()) return;
    if (kv::SpriteFrame* f = kv::SpriteFrameCache::shared().getSpriteFrameByName(frame)) setSpriteFrame(f);
}
