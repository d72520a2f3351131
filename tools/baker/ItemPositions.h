#pragma once

/// The item positions of gameitemposition.plist: where the game places buttons, labels and
/// effects that it positions by key (design coordinates, origin bottom-left).
class ItemPositions {
public:
    /// Registers every position in the catalog.
    static void registerAll();
};
