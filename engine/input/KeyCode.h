#pragma once

namespace kv {

/// Key code of the back key (Escape and Backspace on the desktop).
constexpr int kKeyBack = 6;
/// Key code of the menu key.
constexpr int kKeyMenu = 15;

} // namespace kv
