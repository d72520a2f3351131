/*
 * Puts a question to the player through a replaceable presenter, by default SDL's message box, and
 * reduces the result to a valid button index or -1. An atomic flag admits one question at a time,
 * while a mutex guards only the stored presenter.
 */
#include "engine/platform/ChoiceDialog.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kv {
namespace {

std::mutex g_mutex;
ChoiceDialog::Presenter g_presenter;
std::atomic<bool> g_open{false};

}  // namespace

int ChoiceDialog::ask(const Request& request) {
    // A presenter that lets events through could be asked again from inside itself.
    if (g_open.exchange(true)) return -1;
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied under the mutex but called outside it, so a presenter may call setPresenter()
        // without a deadlock.
        presenter = g_presenter ? g_presenter : Presenter(&ChoiceDialog::showMessageBox);
    }
    const int answer = presenter(request);
    g_open = false;
    // With 2 buttons only 0 and 1 get through; whatever else a presenter returns becomes -1.
    return answer >= 0 && answer < static_cast<int>(request.buttons.size()) ? answer : -1;
}

void ChoiceDialog::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_presenter = std::move(presenter);
}

int ChoiceDialog::showMessageBox(const Request& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        // The id is the index, so SDL's answer needs no translation. The texts are borrowed from
        // the request, which outlives the call.
        b.buttonid = static_cast<int>(i);
        b.text = request.buttons[i].c_str();
        if (static_cast<int>(i) == request.defaultButton) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == request.cancelButton) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(b);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    // Keyboard focus can only be asked for once video is up; before that the box has no parent.
    data.window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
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

}  // namespace kv
