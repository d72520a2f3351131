/*
 * Translates SDL keys, key names and chords such as "Alt+F4" into the game's key codes, and
 * filters key events so that shortcuts do not reach the game. The filter remembers in m_heldBack
 * which keys had their press withheld, so that the matching release is withheld too, even when the
 * modifier was let go first.
 */
#include "engine/platform/DesktopKeys.h"

#include <SDL.h>

#include "engine/input/KeyCode.h"

namespace kv {

int keyCodeForSDLKey(int sdlKey) {
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return kKeyBack;
    case SDLK_MENU:
    case SDLK_F1: return kKeyMenu;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the unshifted + key
    case SDLK_KP_PLUS: return kKeyPlus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return kKeyMinus;
    case SDLK_h: return kKeyH;
    case SDLK_m: return kKeyM;
    case SDLK_p: return kKeyP;
    case SDLK_v: return kKeyV;
    case SDLK_F11: return kKeyF11;
    default: break;
    }
    // SDL numbers 1 to 5 consecutively, in the top row and on the keypad alike, so SDLK_3 gives
    // kKeyDigit1 + 2.
    if (sdlKey >= SDLK_1 && sdlKey <= SDLK_5) return kKeyDigit1 + (sdlKey - SDLK_1);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_5) return kKeyDigit1 + (sdlKey - SDLK_KP_1);
    return 0;
}

int sdlKeyForName(const std::string& name) { return SDL_GetKeyFromName(name.c_str()); }

bool parseKeyChord(const std::string& chord, int& sdlKey, uint16_t& sdlMods) {
    static const struct {
        const char* prefix;
        uint16_t mod;
    } kMods[] = {{"Alt+", KMOD_LALT}, {"Ctrl+", KMOD_LCTRL}, {"Super+", KMOD_LGUI}, {"Shift+", KMOD_LSHIFT}};
    std::string rest = chord;
    sdlMods = 0;
    // Passes repeat until no prefix matches, so the order of modifiers is free: "Shift+Alt+X"
    // loses Shift+ in the first pass and Alt+ in the second.
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : kMods) {
            const size_t n = std::char_traits<char>::length(m.prefix);
            // Something must remain after the prefix, since it is the key: "Ctrl++" becomes Ctrl
            // and the key "+".
            if (rest.size() > n && rest.compare(0, n, m.prefix) == 0) {
                sdlMods |= m.mod;
                rest = rest.substr(n);
                found = true;
            }
        }
    }
    sdlKey = SDL_GetKeyFromName(rest.c_str());
    return sdlKey != SDLK_UNKNOWN;
}

int keyCodeForName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    // -1 marks a name SDL does not know, while 0 is a known key that the game has no code for.
    if (key == SDLK_UNKNOWN) return -1;
    return keyCodeForSDLKey(key);
}

DesktopKeyFilter::Result DesktopKeyFilter::onKey(int sdlKey, uint16_t sdlMods, bool down, bool repeat) {
    const int code = keyCodeForSDLKey(sdlKey);
    const bool alt = (sdlMods & KMOD_ALT) != 0;
    const bool shortcut = (sdlMods & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0;
    // Alt+Enter counts only without Ctrl or Super; with them it is treated as an ordinary shortcut
    // below.
    if (code == kKeyF11 || (code == kKeyEnter && alt && (sdlMods & (KMOD_CTRL | KMOD_GUI)) == 0)) {
        // Full screen switches on the press; its release, whatever is held by then, is nobody's.
        if (down) {
            m_heldBack.insert(sdlKey);
            // Key repeat must not toggle again, or holding the key would make the window flicker
            // between modes.
            if (!repeat) return {Action::ToggleFullScreen, 0};
        } else {
            m_heldBack.erase(sdlKey);
        }
        return {};
    }
    if (down) {
        // The game gets one Press however long the key is held.
        if (repeat) return {};
        // A fresh press decides for its own release (a release the window never saw is forgotten).
        if (shortcut) {
            m_heldBack.insert(sdlKey);
            return {};
        }
        m_heldBack.erase(sdlKey);
        if (code == 0) return {};
        return {Action::Press, code};
    }
    // After Alt+H with Alt let go first, the release of H arrives without a modifier; the set
    // still holds H, so no Release is sent for a Press the game never got.
    const bool heldBack = m_heldBack.erase(sdlKey) > 0;
    if (shortcut || heldBack || code == 0) return {};
    return {Action::Release, code};
}

}  // namespace kv
