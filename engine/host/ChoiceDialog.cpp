/*
 * Runs one dialog at a time on a detached thread. open() claims the g_open flag and picks the
 * presenter; the thread then runs the presenter, passes the checked answer to the callback and
 * clears the flag. g_mutex guards the flag and the presenter, but is not held while the presenter
 * or the callback runs.
 */
#include "engine/host/ChoiceDialog.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace kv {
namespace {

std::mutex g_mutex;
std::condition_variable g_closed;
bool g_open = false;
ChoiceDialog::Presenter g_presenter;

} // namespace

bool ChoiceDialog::open(Request request, std::function<void(int)> done) {
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_open) return false;
        g_open = true;
        // The copy is taken under the lock, so a later setPresenter() affects only the next
        // dialog.
        presenter = g_presenter ? g_presenter : Presenter(&ChoiceDialog::showMessageBox);
    }
    // Detached: a box still open when the game quits must not hold the process.
    std::thread([request = std::move(request), done = std::move(done), presenter]() {
        const int answer = presenter(request);
        // With two buttons, 0 and 1 pass through; 2 or any negative answer reaches the callback as
        // -1.
        const bool valid = answer >= 0 && answer < static_cast<int>(request.buttons.size());
        // The flag is still set here, so open() called from the callback returns false, and
        // waitUntilClosed() called from it would never return.
        if (done) done(valid ? answer : -1);
        std::lock_guard<std::mutex> lock(g_mutex);
        g_open = false;
        g_closed.notify_all();
    }).detach();
    return true;
}

bool ChoiceDialog::isOpen() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_open;
}

void ChoiceDialog::waitUntilClosed() {
    std::unique_lock<std::mutex> lock(g_mutex);
    g_closed.wait(lock, [] { return !g_open; });
}

void ChoiceDialog::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_presenter = std::move(presenter);
}

int ChoiceDialog::showMessageBox(const Request& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        // The id is the button's index, so SDL's answer can be returned without a lookup.
        b.buttonid = static_cast<int>(i);
        // SDL gets pointers into the request, which must stay unchanged until the box returns.
        b.text = request.buttons[i].c_str();
        if (static_cast<int>(i) == request.defaultButton) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == request.cancelButton) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(b);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = nullptr;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        std::printf("[host] cannot show the dialog \"%s\": %s\n", request.title.c_str(), SDL_GetError());
        return -1;
    }
    return chosen;
}

} // namespace kv
