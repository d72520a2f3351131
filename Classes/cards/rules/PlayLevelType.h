#pragma once

/// The variant identifier, as the stored data and the script commands name it. Everything else
/// about a variant is in its row of the variants' table (VariantRules), in this order.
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
