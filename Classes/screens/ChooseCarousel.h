#pragma once
// The geometry of the chooser's wrapping carousel of eight games.
#include <cstdint>

/// Geometry of the chooser's wrapping carousel of eight items: the centre slot x, the item
/// width and the gap; the step between neighbours is width + gap. A plain value.
struct ChooseCarousel {
    float centerX = 240;
    float width = 300;
    float spaces = 15;

    /// Distance between neighbouring items.
    float step() const { return width + spaces; }
    /// Items left of this x move right by eight steps.
    float leftLimit() const { return centerX - 1.5f * width - spaces; }
    /// Items right of this x move left by eight steps.
    float rightLimit() const { return leftLimit() + 8 * step(); }
    /// Where an item at x goes on the ring.
    float wrap(float x) const;
    /// True when x lies within one step of the centre (the fade and shrink range).
    bool nearCentre(float x) const;
    /// Opacity at x in the range (255 at the centre, 127 one step away).
    uint8_t opacityAt(float x) const;
    /// Scale at x in the range (1 at the centre, 0.8 one step away).
    float scaleAt(float x) const;
    /// The item (1..8) nearest the centre among xs[0..7]; on a tie the lower number. `offset`
    /// receives centre x minus that item's x.
    static int nearest(const float xs[8], float centerX, float* offset);
};
