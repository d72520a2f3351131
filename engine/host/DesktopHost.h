#pragma once
// The host of a desktop build: the host calls answered inside the process.
#include <functional>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace kv {

/// The host of a desktop build: a list of methods under one class path that install()
/// puts into the host bridge, plus the answers a desktop can give (language, country, OS
/// version, connectivity) and a safe link opener. Which methods the game gets is decided by
/// whoever builds the DesktopHost; methods it leaves out fall back in the game as on a host
/// without them. Plain value type; the bridge keeps copies of the handlers.
class DesktopHost {
public:
    /// `classPath` is the host class every method is registered under.
    explicit DesktopHost(std::string classPath);

    /// Adds a "()V" method.
    DesktopHost& addVoid(const std::string& method, std::function<void()> fn);
    /// Adds a "(Ljava/lang/String;)V" method.
    DesktopHost& addVoidString(const std::string& method, std::function<void(const std::string&)> fn);
    /// Adds a "()I" method.
    DesktopHost& addInt(const std::string& method, std::function<int()> fn);
    /// Adds a "()Ljava/lang/String;" method; an empty answer counts as none, so the game
    /// takes its fallback word instead of sending an empty value.
    DesktopHost& addString(const std::string& method, std::function<std::string()> fn);
    /// Adds a method with any supported signature and a general handler.
    DesktopHost& add(const std::string& method, const std::string& signature, HostHandler fn);

    /// Registers every method with the bridge (replacing same-named ones).
    void install(HostBridge& bridge = HostBridge::shared()) const;
    /// Removes this host's methods from the bridge.
    void uninstall(HostBridge& bridge = HostBridge::shared()) const;

    const std::string& classPath() const { return m_classPath; }

    /// True for an http://, https:// or market:// address without control characters or
    /// blanks (anything else is refused by openLink).
    static bool isSafeLink(const std::string& url);
    /// Opens a link with the system opener: `xdg-open URL` started with an argument vector
    /// (no shell), detached. False for a refused address or when the opener cannot start.
    static bool openLink(const std::string& url);
    /// Replaces the program starter used by openLink (tests); nullptr restores the default.
    static void setLauncher(std::function<bool(const std::vector<std::string>& argv)> launcher);
    /// Starts argv[0] (searched in PATH) with these arguments, detached from this process
    /// (no zombie left); true when the program was executed.
    static bool spawnDetached(const std::vector<std::string>& argv);

    /// Language of the user's locale ("de" for de_DE.UTF-8); "" when unknown.
    static std::string systemLanguage();
    /// Country of the user's locale ("DE" for de_DE.UTF-8); "" when unknown.
    static std::string systemCountry();
    /// Kernel name and release, e.g. "Linux 6.1.0-18-amd64".
    static std::string osVersion();
    /// True when a network interface other than loopback is up.
    static bool isOnline();

private:
    struct Method {
        std::string name, signature;
        HostHandler handler;
    };
    std::string m_classPath;
    std::vector<Method> m_methods;
};

}  // namespace kv
