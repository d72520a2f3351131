/*
 * Passes window wishes from the game to the backend and news of the window back, with neither
 * waiting for the other. A request stays pending until takeRequest() hands it over, and only the
 * newest survives. report() then records what the window became and tells the listener about
 * differences.
 */
#include "engine/platform/DesktopWindow.h"

#include <algorithm>

namespace kv {

DesktopWindow& DesktopWindow::shared() {
    static DesktopWindow window;
    return window;
}

void DesktopWindow::request(const WindowState& state) {
    m_request = state;
    m_request.width = std::max(state.width, kMinWidth);
    m_request.height = std::max(state.height, kMinHeight);
    m_pending = true;
}

void DesktopWindow::toggleFullScreen() {
    WindowState next = state();
    next.fullScreen = !next.fullScreen;
    request(next);
}

WindowState DesktopWindow::state() const { return m_pending ? m_request : m_current; }

bool DesktopWindow::takeRequest(WindowState& out) {
    if (!m_pending) return false;
    m_pending = false;
    out = m_request;
    m_current = m_request;  // what the window is becoming, until it reports what it became
    return true;
}

void DesktopWindow::report(const WindowState& state) {
    m_current = state;
    // Compared with the last report, not with m_current: takeRequest() has already put the wanted
    // state there, so a granted request would look like no change.
    if (state == m_reported) return;
    m_reported = state;
    if (m_listener) m_listener(m_reported);
}

void DesktopWindow::setIconFile(const std::string& file) {
    m_icon = file;
    m_iconChanged = true;
}

bool DesktopWindow::takeIconChange() {
    bool changed = m_iconChanged;
    m_iconChanged = false;
    return changed;
}

void DesktopWindow::reset() {
    m_current = m_reported = m_request = WindowState();
    m_pending = m_iconChanged = false;
    m_icon.clear();
    m_listener = nullptr;
}

}  // namespace kv
