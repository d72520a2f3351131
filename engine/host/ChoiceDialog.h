#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kv {

/// A small native dialog (SDL's message box): a title, a message and a row of buttons. It is
/// shown on a thread of its own, so the game keeps drawing while the player chooses, and the
/// answer is handed to a callback on that thread. One dialog at a time.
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

    /// Shows the dialog on a new thread and calls `done(index)` there once it is answered
    /// (-1: closed or not shown). False, and nothing happens, while another dialog is open.
    static bool open(Request request, std::function<void(int)> done);
    /// True while a dialog is open (its callback has not returned yet).
    static bool isOpen();
    /// Blocks until no dialog is open (tests).
    static void waitUntilClosed();
    /// Replaces how dialogs are shown (tests choose the answer); nullptr restores SDL's box.
    static void setPresenter(Presenter presenter);
    /// SDL's message box: blocks until answered; -1 (with a diagnostic line) when the system
    /// has no way to show one, as under the dummy video driver without a display.
    static int showMessageBox(const Request& request);
};

} // namespace kv
