#pragma once
// The meters' digit font prepared for the game: every digit centred in its cell.
#include <string>

/// The meters' digit face as the game installs it. A seven-segment face draws "1" with the right
/// segments only, so "414" reads "4 14"; here every digit's ink is moved to the middle of its
/// cell, like the "0", so that all digits stand evenly spaced. Works on the TrueType bytes.
namespace DigitFont {

/// Centres the ink of the digits 1 to 9 on that of "0" in the TrueType font `bytes`, in place.
/// Returns how many digits were moved; a glyph the routine cannot move safely is left as it is.
int centreDigits(std::string& bytes);

}  // namespace DigitFont
