#include "Classes/cards/rules/HandPositions.h"

namespace {

// Slots of the cards that share their number with a later card; with `withDeuces` every deuce
// as well (a deuce found first in the scan counts on its own).
SlotList matchedSlots(const Hand& h, bool withDeuces) {
    SlotList out;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 5; ++j) {
            if (h[j].number == h[i].number) {
                out.add(i);
                out.add(j);
                break;
            }
            if (withDeuces && h[i].isDeuce()) {
                out.add(i);
                break;
            }
        }
    }
    if (withDeuces && h[4].isDeuce()) out.add(4);
    return out;
}

}  // namespace

SlotList HandPositions::GetAssignPosition(const Hand& h) { return matchedSlots(h, false); }

SlotList HandPositions::GetAssignPositionWild(const Hand& h) { return matchedSlots(h, true); }

SlotList HandPositions::GetAssignPositionWild2(const Hand& h) {
    SlotList out;
    for (int i = 0; i < 5; ++i)
        if (h[i].isDeuce()) out.add(i);
    return out;
}

namespace {

// The better card of a four or three of a kind made with deuces: an ace, else the higher number.
int better(const Hand& h, int n, int m) {
    if (h[n].number == 1) return n;
    if (h[m].number == 1) return m;
    return h[n].number > h[m].number ? n : m;
}

}  // namespace

SlotList HandPositions::GetAssignPositionWildBright(const Hand& h) {
    SlotList out = GetAssignPositionWild(h);
    int d = 0;
    int naturals[5];
    int nNatural = 0;
    for (int i = 0; i < 5; ++i) {
        if (h[i].isDeuce())
            ++d;
        else
            naturals[nNatural++] = i;
    }
    if (d == 2 && out.count() == 2) {
        // Three unpaired natural cards: the deuces make three of a kind with the best of them.
        int pick = naturals[0];
        for (int k = 1; k < nNatural; ++k) pick = better(h, pick, naturals[k]);
        out.add(pick);
    } else if (d >= 3) {
        for (int k = 0; k + 1 < nNatural && out.count() < 4; ++k) out.add(better(h, naturals[k], naturals[k + 1]));
    }
    return out;
}
