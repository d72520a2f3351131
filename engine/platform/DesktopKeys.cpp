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
    case SDLK_F11: return kKeyF11;
    default: break;
    }
    if (sdlKey >= SDLK_1 && sdlKey <= SDLK_5) return kKeyDigit1 + (sdlKey - SDLK_1);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_5) return kKeyDigit1 + (sdlKey - SDLK_KP_1);
    return 0;
}

int keyCodeForName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return -1;
    return keyCodeForSDLKey(key);
}

}  // namespace kv
