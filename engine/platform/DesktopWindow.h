#pragma once
// What the game wants of the desktop window (size, full screen, icon) and what the window last was.
#include <functional>
#include <string>

namespace kv {

/// Size (window points) and full-screen state of the desktop window.
struct WindowState {
    int width = 480;
    int height = 800;
    bool fullScreen = false;
    bool operator==(const WindowState& o) const {
        return width == o.width && height == o.height && fullScreen == o.fullScreen;
    }
    bool operator!=(const WindowState& o) const { return !(*this == o); }
};

/// What the game wants of the desktop window and what the window last was. The game asks
/// (request, toggleFullScreen, the icon); the backend applies a pending request on its next
/// frame and reports settled changes, which reach the listener (the game stores them). The
/// width and height are those of the window when not full screen. Main thread only.
class DesktopWindow {
public:
    /// The smallest window the design can be read in (half the design size).
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 400;

    static DesktopWindow& shared();

    /// Asks for `state` (sizes below the minimum are raised to it).
    void request(const WindowState& state);
    /// Asks for the other full-screen state (F11, Alt+Enter).
    void toggleFullScreen();
    /// The pending request, else the state the backend is bringing about or last reported.
    WindowState state() const;
    /// Backend side: takes the pending request, if any.
    bool takeRequest(WindowState& out);
    /// Backend side: the window now is `state`; the listener hears of a change.
    void report(const WindowState& state);
    /// Called with each reported change (nullptr: nobody listens).
    void setListener(std::function<void(const WindowState&)> listener) { m_listener = std::move(listener); }
    /// Picture file shown as the window icon (set before the window opens or at any time).
    void setIconFile(const std::string& file);
    const std::string& iconFile() const { return m_icon; }
    /// Backend side: true once after the icon file changed.
    bool takeIconChange();
    /// Back to the defaults, no listener (tests).
    void reset();

private:
    WindowState m_current, m_reported, m_request;
    bool m_pending = false, m_iconChanged = false;
    std::string m_icon;
    std::function<void(const WindowState&)> m_listener;
};

}  // namespace kv
