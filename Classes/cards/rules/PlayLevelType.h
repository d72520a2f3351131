#pragma once

/// The variant identifier. Code that treats a range of variants relies on the numeric order: the
/// wild variants are 10005 and 10006, the variants with minimum bet 5 are 10005 to 10008.
enum PLAY_LEVEL_TYPE {
    PLAY_LEVEL_JACKS_OR_BETTER = 10001,
    PLAY_LEVEL_TENS_OR_BETTER = 10002,
    PLAY_LEVEL_ALL_AMERICAN = 10003,
    PLAY_LEVEL_ACES_AND_EIGHTS = 10004,
    PLAY_LEVEL_DEUCES_WILD = 10005,
    PLAY_LEVEL_BONUS_DEUCES = 10006,
    PLAY_LEVEL_DOUBLE_BONUS = 10007,
    PLAY_LEVEL_DOUBLE_DOUBLE_BONUS = 10008,
};
