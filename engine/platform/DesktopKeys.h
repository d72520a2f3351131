#pragma once
#include <string>

namespace kv {

/// The engine key code (KeyCode.h) of an SDL key code; 0 for a key the engine does not pass on.
int keyCodeForSDLKey(int sdlKey);
/// The engine key code of an SDL key name ("Space", "Return", "1", "Up", "M", "F11", "Escape");
/// -1 when SDL knows no key of that name, 0 for a real key the engine does not pass on.
int keyCodeForName(const std::string& name);

}  // namespace kv
