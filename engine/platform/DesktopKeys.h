#pragma once
// SDL keys to engine key codes, and what each desktop key event does (full screen, shortcuts, game keys).
#include <cstdint>
#include <set>
#include <string>

namespace kv {

/// The engine key code (KeyCode.h) of an SDL key code; 0 for a key the engine does not pass on.
int keyCodeForSDLKey(int sdlKey);
/// The engine key code of an SDL key name ("Space", "Return", "1", "Up", "M", "F11", "Escape");
/// -1 when SDL knows no key of that name, 0 for a real key the engine does not pass on.
int keyCodeForName(const std::string& name);
/// Reads "Alt+Return", "Ctrl+Shift+1", "Space": modifier prefixes (Alt, Ctrl, Super, Shift) and an
/// SDL key name; false when SDL knows no key of that name.
bool parseKeyChord(const std::string& chord, int& sdlKey, uint16_t& sdlMods);

/// Decides what one desktop key event does. F11 and Alt+Enter switch full screen and nothing
/// else; a key pressed or released while Alt, Ctrl or Super is held never reaches the game (those
/// are the desktop's shortcuts, and a game key among them would stake or deal by accident), and
/// neither does the release of a key whose press was held back that way. Shift passes (Shift+=
/// is the + key). Key repeats are not passed on as presses.
class DesktopKeyFilter {
public:
    enum class Action { Ignore, ToggleFullScreen, Press, Release };
    struct Result {
        Action action = Action::Ignore;
        int code = 0;  ///< the engine key code for Press and Release
    };
    /// Modifier bits as SDL gives them (SDL_Keymod).
    Result onKey(int sdlKey, uint16_t sdlMods, bool down, bool repeat);
    /// Forgets held-back keys (the window lost the keyboard).
    void reset() { m_heldBack.clear(); }

private:
    std::set<int> m_heldBack;  // SDL keys whose press was held back, until their release
};

}  // namespace kv
