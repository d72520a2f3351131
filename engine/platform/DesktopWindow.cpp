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

WindowState DesktopWindow::state() const { return m_pending ? m_request : m_state; }

bool DesktopWindow::takeRequest(WindowState& out) {
    if (!m_pending) return false;
    m_pending = false;
    out = m_request;
    return true;
}

void DesktopWindow::report(const WindowState& state) {
    if (state == m_state) return;
    m_state = state;
    if (m_listener) m_listener(m_state);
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

void DesktopWindow::reset() { *this = DesktopWindow(); }

} // namespace kv
