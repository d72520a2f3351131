#pragma once
// The base of the game's application object: the events the engine tells it.

namespace kv {

/// The game's application object: the one instance registers itself on construction and is
/// reached through getInstance(). The runner (engine/platform/AppRunner) calls
/// applicationDidFinishLaunching() once the backend is up, and the lifecycle callbacks when the
/// window is minimised/restored or a script says "background"/"foreground".
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The live application, nullptr when none exists.
    static Application* getInstance();

    /// Set up the first scene; return false to quit at once.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Called by the loop after every frame (input, updates and drawing done), also while the
    /// director is paused. Nothing by default.
    virtual void applicationFrameEnded() {}
    /// Called once when the run ends normally (quit, window closed, end of a script), before the
    /// engine is torn down. Nothing by default.
    virtual void applicationWillTerminate() {}

private:
    static Application* s_instance;
};

}  // namespace kv
