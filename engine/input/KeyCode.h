#pragma once
// The key codes the engine passes to keyboard listeners.

namespace kv {

/// Key code of the back key (Escape and Backspace on the desktop).
constexpr int kKeyBack = 6;
/// Key code of the menu key.
constexpr int kKeyMenu = 15;

// Desktop keys (a phone never sends them). Digits 1 to 5 are kKeyDigit1 + 0 ... 4.
constexpr int kKeyDigit1 = 8;
constexpr int kKeyUp = 19;
constexpr int kKeyDown = 20;
constexpr int kKeyLeft = 21;
constexpr int kKeyRight = 22;
constexpr int kKeyH = 36;
constexpr int kKeyM = 41;
constexpr int kKeyP = 44;
constexpr int kKeyV = 50;
constexpr int kKeySpace = 62;
constexpr int kKeyEnter = 66;
constexpr int kKeyMinus = 69;
constexpr int kKeyPlus = 81;
constexpr int kKeyF11 = 141;

}  // namespace kv
