#pragma once
// The picture names of the cards (faces, backs, the four-colour faces).
#include <functional>
#include <string>

/// Where the cards get their picture names. Card faces and backs follow the fixed naming of the
/// card atlas; everything named by resource key (the card atlas, the hold and wild markers) goes
/// through one resolver that the application installs at launch (the resource manager's
/// look-up). Without a resolver, keys resolve to "" and the callers skip what they cannot name.
class CardResources {
public:
    using Resolver = std::function<std::string(const std::string& key)>;

    /// Installs the key look-up (an empty function removes it).
    static void setResolver(Resolver resolver);
    /// The file or frame name of a resource key; "" when unknown or when no resolver is set.
    static std::string resourceName(const std::string& key);
    /// Frame name of a card face: suit 0 number 1 -> "poker_card_heart01_normal.png"; "" for a
    /// suit outside 0..3 or a number outside 1..13. With the four-colour deck on, clubs and
    /// diamonds name their second face ("poker_card_club01_four.png").
    static std::string frontName(int suit, int number);
    /// The four-colour deck (clubs green, diamonds blue) for faces named from now on.
    static void setFourColour(bool on);
    static bool isFourColour();
    /// Frame name of the card back of a variant (its row in the variants' table; an unknown
    /// variant gets the plain back).
    static std::string backName(int variant);
};
