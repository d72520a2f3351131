#pragma once

class Config;

/// The level ladder the table climbs after each settled round: the experience needed to leave
/// each level, the variant unlocked on the way and its popup picture.
class TableLevels {
public:
    /// Highest level; nothing happens above it.
    static constexpr int kLastLevel = 15;
    /// Experience needed to leave `level` (the limit of level + 1); -1 at or above the last
    /// level and below level 1. `config` may be null (the defaults stand in).
    static int threshold(Config* config, int level);
    /// The variant unlocked when leaving `level` (10002 … 10008), 0 for none.
    static int unlockedVariant(int level);
    /// Resource key of the unlock popup of `variant`; nullptr outside 10002 … 10008.
    static const char* popupKey(int variant);
};
