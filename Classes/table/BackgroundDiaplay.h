#pragma once
#include <string>

#include "engine/scene/Sprite.h"

/// A caption number of the reward strip: the number of a caption of the captions table
/// (CaptionTable), which gives each its key, picture style and words. Callers take numbers from
/// the table by key (BackgroundDiaplay::captionNumber).
enum SHOW_NUMBER_REWARD : int {};

/// The reward caption strip: a sprite showing one of the caption pictures of the "play_bg" atlas,
/// chosen by number. The play table and the home screen each own one as a child.
class BackgroundDiaplay : public kv::Sprite {
public:
    /// A new strip (autoreleased) showing caption 0, "reward_good_luck".
    static BackgroundDiaplay* create();
    bool init() override;

    virtual SHOW_NUMBER_REWARD getShowRewardNumber() const { return showNumber; }
    /// Remembers the number and shows its caption; a number that names no caption is ignored.
    virtual void setShowRewardNumber(SHOW_NUMBER_REWARD value);

    /// Frame name of the remembered caption; "" for a number that names no caption.
    std::string getCurrentShowTexture() const;
    /// Shows the frame of the remembered caption.
    void changeDisplayTexture();

    /// Resource key of caption `value`; nullptr for a number that names no caption.
    static const char* rewardKey(int value);
    /// Number of the caption with resource key `key`, from the captions table. A key the table
    /// lacks is a mistake of the caller: it asserts, and otherwise gives a number the strip ignores.
    static SHOW_NUMBER_REWARD captionNumber(const std::string& key);

private:
    SHOW_NUMBER_REWARD showNumber{};
};
