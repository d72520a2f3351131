/*
 * Writes a card as seven numbers joined by underscores and reads that form back, with parse()
 * collecting and checking the values in a local array before it changes the result.
 */
#include "Classes/cards/rules/CardText.h"

#include <cstdio>

#include "Classes/cards/rules/TextForms.h"

std::string CardText::toString() const {
    // Three ints of at most 11 characters, four one-digit flags, six underscores and the
    // terminator need 44 bytes at most.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d_%d_%d_%d_%d_%d_%d", suit, number, show ? 1 : 0, hold ? 1 : 0, deal ? 1 : 0,
                  wild ? 1 : 0, index);
    return buf;
}

bool CardText::parse(const std::string& text, CardText& out) {
    const std::vector<std::string> pieces = TextForms::componentByChar(text, '_');
    if (pieces.size() != 7) return false;
    int v[7];
    for (int i = 0; i < 7; ++i)
        if (!TextForms::parseInt(pieces[i], v[i])) return false;
    if (v[0] < 0 || v[0] > 3 || v[1] < 1 || v[1] > 13 || v[6] < 0 || v[6] > 51) return false;
    for (int i = 2; i <= 5; ++i)
        if (v[i] != 0 && v[i] != 1) return false;
    out.suit = v[0];
    out.number = v[1];
    out.show = v[2] == 1;
    out.hold = v[3] == 1;
    out.deal = v[4] == 1;
    out.wild = v[5] == 1;
    out.index = v[6];
    return true;
}

bool CardText::sameCard(const std::string& text) const {
    const std::vector<std::string> pieces = TextForms::componentByChar(text, '_');
    if (pieces.size() != 7) return false;
    // Left unset here: the && chain compares them only after all three pieces have parsed.
    int s, n, i;
    return TextForms::parseInt(pieces[0], s) && TextForms::parseInt(pieces[1], n) &&
           TextForms::parseInt(pieces[6], i) && s == suit && n == number && i == index;
}
