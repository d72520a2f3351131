#pragma once
// The level ladder the table climbs after each settled round.

class Config;
struct VariantRules;

/// The level ladder the table climbs after each settled round: the experience needed to leave
/// each level and the variant that opens on the way (the variants' table names the level).
class TableLevels {
public:
    /// Highest level; nothing happens above it.
    static constexpr int kLastLevel = 15;
    /// Experience needed to leave `level` (the limit of level + 1); -1 at or above the last
    /// level and below level 1. `config` may be null (the defaults stand in).
    static int threshold(Config* config, int level);
    /// The variant that opens when the player leaves `level`; nullptr for none.
    static const VariantRules* unlockedBy(int level);
};
