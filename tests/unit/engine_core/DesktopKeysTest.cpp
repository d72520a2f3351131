// What a desktop key does: every game key under every modifier, full screen, held-back releases.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopKeys.h"

namespace {

using Action = kv::DesktopKeyFilter::Action;

// Every key the game listens to, with the engine code it stands for.
const struct {
    SDL_Keycode key;
    // Several keys may share one code, as Escape and Backspace do. Digits are offsets from
    // kKeyDigit1, so 3 is kKeyDigit1 + 2.
    int code;
} kGameKeys[] = {
    {SDLK_ESCAPE, kv::kKeyBack},
    {SDLK_BACKSPACE, kv::kKeyBack},
    {SDLK_AC_BACK, kv::kKeyBack},
    {SDLK_MENU, kv::kKeyMenu},
    {SDLK_F1, kv::kKeyMenu},
    {SDLK_SPACE, kv::kKeySpace},
    {SDLK_RETURN, kv::kKeyEnter},
    {SDLK_RETURN2, kv::kKeyEnter},
    {SDLK_KP_ENTER, kv::kKeyEnter},
    {SDLK_UP, kv::kKeyUp},
    {SDLK_DOWN, kv::kKeyDown},
    {SDLK_LEFT, kv::kKeyLeft},
    {SDLK_RIGHT, kv::kKeyRight},
    {SDLK_PLUS, kv::kKeyPlus},
    {SDLK_EQUALS, kv::kKeyPlus},
    {SDLK_KP_PLUS, kv::kKeyPlus},
    {SDLK_MINUS, kv::kKeyMinus},
    {SDLK_KP_MINUS, kv::kKeyMinus},
    {SDLK_m, kv::kKeyM},
    {SDLK_p, kv::kKeyP},
    {SDLK_1, kv::kKeyDigit1},
    {SDLK_3, kv::kKeyDigit1 + 2},
    {SDLK_5, kv::kKeyDigit1 + 4},
    {SDLK_KP_1, kv::kKeyDigit1},
    {SDLK_KP_5, kv::kKeyDigit1 + 4},
};

// Shift, the lock keys and the mode key leave a game key usable. Ctrl, Alt and Super hold it back,
// alone or in the combinations listed.
const struct {
    const char* name;
    // SDL modifier bits, with separate ones for the left and right keys. KMOD_ALT and KMOD_CTRL,
    // used in the test below, each cover both sides.
    uint16_t mods;
    bool passes;  // whether a game key held with it still reaches the game
} kModifiers[] = {
    {"none", KMOD_NONE, true},
    {"left shift", KMOD_LSHIFT, true},
    {"num lock", KMOD_NUM, true},
    {"caps lock", KMOD_CAPS, true},
    {"left alt", KMOD_LALT, false},
    {"right alt", KMOD_RALT, false},
    {"left ctrl", KMOD_LCTRL, false},
    {"right ctrl", KMOD_RCTRL, false},
    {"left super", KMOD_LGUI, false},
    {"right super", KMOD_RGUI, false},
    {"ctrl+shift", KMOD_LCTRL | KMOD_LSHIFT, false},
    {"alt+ctrl", KMOD_LALT | KMOD_LCTRL, false},
    {"alt gr (mode)", KMOD_MODE, true},
};

// Tries all 25 keys with all 13 modifier rows, 325 pairs. The filter remembers keys between calls,
// so each pair gets a new one and nothing held back in one pair leaks into the next.
TEST(DesktopKeys, EveryGameKeyUnderEveryModifier) {
    for (const auto& k : kGameKeys) {
        for (const auto& m : kModifiers) {
            SCOPED_TRACE(std::string(SDL_GetKeyName(k.key)) + " with " + m.name);
            kv::DesktopKeyFilter filter;
            // The arguments are key, modifiers, down and repeat. The press has to go in before the
            // release, because what becomes of the release depends on it.
            const auto down = filter.onKey(k.key, m.mods, true, false);
            const auto up = filter.onKey(k.key, m.mods, false, false);
            // Any of the three Enter keys with either Alt switches full screen, unless Ctrl is
            // held too. In the alt+ctrl row Enter is therefore expected to be ignored like other
            // keys.
            const bool fullScreen = k.code == kv::kKeyEnter && (m.mods & KMOD_ALT) && !(m.mods & KMOD_CTRL);
            // This case must be tested before passes: the Alt rows have passes set to false and
            // would otherwise expect Enter to be ignored.
            if (fullScreen) {
                EXPECT_EQ(down.action, Action::ToggleFullScreen);
                // The game never saw this press, so it must not get a release for it either.
                EXPECT_EQ(up.action, Action::Ignore);
            } else if (m.passes) {
                EXPECT_EQ(down.action, Action::Press);
                EXPECT_EQ(down.code, k.code);
                EXPECT_EQ(up.action, Action::Release);
                EXPECT_EQ(up.code, k.code);
            } else {
                EXPECT_EQ(down.action, Action::Ignore);
                EXPECT_EQ(up.action, Action::Ignore);
            }
        }
    }
}

// Unlike Enter, F11 does not look at the modifiers, so even the Ctrl rows switch. Its release is
// ignored because the switch happens on the press.
TEST(DesktopKeys, F11AloneOrHeldWithAnythingOnlySwitchesFullScreen) {
    for (const auto& m : kModifiers) {
        SCOPED_TRACE(m.name);
        kv::DesktopKeyFilter filter;
        EXPECT_EQ(filter.onKey(SDLK_F11, m.mods, true, false).action, Action::ToggleFullScreen);
        EXPECT_EQ(filter.onKey(SDLK_F11, m.mods, true, true).action, Action::Ignore);  // held: one switch
        EXPECT_EQ(filter.onKey(SDLK_F11, m.mods, false, false).action, Action::Ignore);
    }
}

// A chord let go in either order, key repeats, and a press the window never saw released.
TEST(DesktopKeys, HeldBackKeysStayHeldBackUntilTheirRelease) {
    // One call to onKey together with the action it must return.
    struct Event {
        SDL_Keycode key;
        uint16_t mods;
        bool down, repeat;
        Action expected;
    };
    // The order of events matters. After Alt+Enter, the release comes without Alt and is still
    // ignored, but the next Enter is an ordinary press and release. A modifier that arrives after
    // a clean press, as with Ctrl and 1, makes the release ignored too.
    const struct {
        const char* what;
        std::vector<Event> events;
    } cases[] = {
        {"Alt let go before Enter",
         {{SDLK_RETURN, KMOD_LALT, true, false, Action::ToggleFullScreen},
          {SDLK_RETURN, KMOD_NONE, false, false, Action::Ignore},
          {SDLK_RETURN, KMOD_NONE, true, false, Action::Press},
          {SDLK_RETURN, KMOD_NONE, false, false, Action::Release}}},
        {"Ctrl let go before Space, with repeats",
         {{SDLK_SPACE, KMOD_LCTRL, true, false, Action::Ignore},
          {SDLK_SPACE, KMOD_LCTRL, true, true, Action::Ignore},
          {SDLK_SPACE, KMOD_NONE, true, true, Action::Ignore},
          {SDLK_SPACE, KMOD_NONE, false, false, Action::Ignore}}},
        {"Ctrl caught up with a clean press",
         {{SDLK_1, KMOD_NONE, true, false, Action::Press}, {SDLK_1, KMOD_LCTRL, false, false, Action::Ignore}}},
        {"a clean key repeats as one press",
         {{SDLK_UP, KMOD_NONE, true, false, Action::Press},
          {SDLK_UP, KMOD_NONE, true, true, Action::Ignore},
          {SDLK_UP, KMOD_NONE, false, false, Action::Release}}},
        {"a held-back release the window missed does not swallow the next press",
         {{SDLK_m, KMOD_LGUI, true, false, Action::Ignore},
          {SDLK_m, KMOD_NONE, true, false, Action::Press},
          {SDLK_m, KMOD_NONE, false, false, Action::Release}}},
        {"keys the game has no use for",
         {{SDLK_q, KMOD_NONE, true, false, Action::Ignore}, {SDLK_q, KMOD_NONE, false, false, Action::Ignore}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One filter serves the whole sequence, since what it remembers from earlier events is the
        // thing under test. A new case starts with nothing held.
        kv::DesktopKeyFilter filter;
        int i = 0;
        // The repeat flag separates a key still held from a new press. In the Super+M case the
        // second press is not a repeat, so it reaches the game although the first one was never
        // released.
        for (const Event& e : c.events) {
            SCOPED_TRACE("event " + std::to_string(i++));
            EXPECT_EQ(filter.onKey(e.key, e.mods, e.down, e.repeat).action, e.expected);
        }
    }
}

// The last piece names the key and the pieces before it name modifiers, which become left-hand
// bits: "Ctrl+Shift+1" gives KMOD_LCTRL | KMOD_LSHIFT. A missing key or an unknown modifier fails
// the whole chord.
TEST(DesktopKeys, ChordsByName) {
    const struct {
        const char* chord;
        bool known;
        SDL_Keycode key;
        uint16_t mods;
    } cases[] = {
        {"Space", true, SDLK_SPACE, 0},
        {"Alt+Return", true, SDLK_RETURN, KMOD_LALT},
        {"Ctrl+Shift+1", true, SDLK_1, KMOD_LCTRL | KMOD_LSHIFT},
        {"Super+P", true, SDLK_p, KMOD_LGUI},
        {"Alt+", false, 0, 0},
        {"Hyper+Space", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chord);
        int key = 0;
        uint16_t mods = 0;
        ASSERT_EQ(kv::parseKeyChord(c.chord, key, mods), c.known);
        // For a refused chord only the return value counts, so the zeros in those rows are never
        // compared.
        if (!c.known) continue;
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(mods, c.mods);
    }
}

}  // namespace
