#pragma once
// A small native dialog: a title, a message and a row of buttons to choose from.
#include <functional>
#include <string>
#include <vector>

namespace kv {

/// A small native dialog (SDL's message box): a title, a message and a row of buttons. It is
/// modal and shown on the calling thread, which must be the main thread (the one that runs the
/// window's events): the game waits while the player chooses.
class ChoiceDialog {
public:
    struct Request {
        std::string title, message;
        std::vector<std::string> buttons;  // left to right
        int defaultButton = 0;             // Return chooses it
        int cancelButton = -1;             // Escape chooses it (-1: closing the box only)
    };
    /// How a dialog is shown: returns the chosen button's index, or -1 when the box was closed
    /// or could not be shown.
    using Presenter = std::function<int(const Request&)>;

    /// Shows the dialog and returns the chosen button's index; -1 when it was closed, could
    /// not be shown, or another dialog is already open.
    static int ask(const Request& request);
    /// Replaces how dialogs are shown (tests choose the answer); nullptr restores SDL's box.
    static void setPresenter(Presenter presenter);
    /// SDL's message box over the focused window: -1 (with a diagnostic line) when the system
    /// has no way to show one, as under the dummy video driver without a display.
    static int showMessageBox(const Request& request);
};

}  // namespace kv
