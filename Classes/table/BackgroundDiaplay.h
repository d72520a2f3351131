#pragma once
// The reward caption strip of the table and the home screen, and the numbers of its captions.
#include <string>

#include "engine/scene/Sprite.h"

/// Caption numbers of the reward strip; each names one caption picture (see kRewardKeys).
enum SHOW_NUMBER_REWARD {
    SHOW_GOOD_LUCK = 0,
    SHOW_SELECT_THE_HOLD_CARD = 1,
    SHOW_PLEASE_DEAL_AGAIN = 2,
    SHOW_FLUSH = 3,
    SHOW_FOUR_FOR_A_KIND = 4,
    SHOW_FULL_HOUSE = 5,
    SHOW_ROYAL_FLUSH = 6,
    SHOW_STRAIGHT = 7,
    SHOW_STRAIGHT_FLUSH = 8,
    SHOW_THREE_OF_A_KIND = 9,
    SHOW_TWO_PAIR = 10,
    SHOW_JACKS_OR_BETTER = 11,
    SHOW_TENS_OR_BETTER = 12,
    SHOW_FOUR_ACES_OR_EIGHTS = 13,
    SHOW_FOUR_SEVENS = 14,
    SHOW_FIVE_OF_A_KIND = 15,
    SHOW_NATURAL_ROYAL_FLUSH = 16,
    SHOW_FOUR_DEUCES = 17,
    SHOW_WILD_ROYAL_FLUSH = 18,
    SHOW_FOUR_DEUCES_PLUS_ACE = 19,
    SHOW_FIVE_ACES = 20,
    SHOW_FIVE_3_5 = 21,
    SHOW_FIVE_6_K = 22,
    SHOW_FOUR_2_3_OR_4 = 23,
    SHOW_FOUR_5_K = 24,
    SHOW_FOUR_ACES = 25,
    SHOW_FOUR_ACES_W_2_3_OR_4 = 26,
    SHOW_FOUR_2_3_OR_4_W_A_4 = 27,
    SHOW_SHOW_FLUSH = 28,
    SHOW_SHOW_HAVE_FUN = 29,
};

/// The reward caption strip: a sprite showing one of thirty caption pictures of the "play_bg"
/// atlas, chosen by number. The play table and the home screen each own one as a child.
class BackgroundDiaplay : public kv::Sprite {
public:
    /// A new strip (autoreleased) showing caption 0, "reward_good_luck".
    static BackgroundDiaplay* create();
    bool init() override;

    virtual SHOW_NUMBER_REWARD getShowRewardNumber() const { return showNumber; }
    /// Remembers the number and shows its caption; numbers outside 0 … 29 are ignored.
    virtual void setShowRewardNumber(SHOW_NUMBER_REWARD value);

    /// Frame name of the remembered caption; "" for a number outside 0 … 29.
    std::string getCurrentShowTexture() const;
    /// Shows the frame of the remembered caption.
    void changeDisplayTexture();

    /// Resource key of caption `value`; nullptr outside 0 … 29.
    static const char* rewardKey(int value);

private:
    SHOW_NUMBER_REWARD showNumber = SHOW_GOOD_LUCK;
};
