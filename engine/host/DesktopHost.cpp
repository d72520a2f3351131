/*
 * Collects handlers under one class path and copies them into a host bridge, and answers system
 * questions from the environment, uname and the interface list. The add helpers wrap a plain
 * function in the general handler form and return the object, so calls can be chained. Links pass
 * isSafeLink() before openLink() hands them to the launcher that was set or to spawnDetached().
 * Only the launcher is shared state, guarded by its own mutex.
 */
#include "engine/host/DesktopHost.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv {
namespace {

std::mutex g_launcherMutex;
std::function<bool(const std::vector<std::string>&)> g_launcher;

// "de_DE.UTF-8@euro" -> {"de", "DE"}; "C", "POSIX" and empty give nothing.
std::pair<std::string, std::string> localeParts() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string value;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) {
            value = v;
            break;
        }
    }
    size_t cut = value.find_first_of(".@");
    if (cut != std::string::npos) value.resize(cut);
    if (value.empty() || value == "C" || value == "POSIX") return {"", ""};
    size_t us = value.find('_');
    if (us == std::string::npos) return {value, ""};
    return {value.substr(0, us), value.substr(us + 1)};
}

}  // namespace

DesktopHost::DesktopHost(std::string classPath) : m_classPath(std::move(classPath)) {}

DesktopHost& DesktopHost::add(const std::string& method, const std::string& signature, HostHandler fn) {
    m_methods.push_back(Method{method, signature, std::move(fn)});
    return *this;
}

DesktopHost& DesktopHost::addVoid(const std::string& method, std::function<void()> fn) {
    return add(method, "()V", [fn](const std::vector<HostValue>&) {
        fn();
        return HostValue();
    });
}

DesktopHost& DesktopHost::addVoidString(const std::string& method, std::function<void(const std::string&)> fn) {
    return add(method, "(Ljava/lang/String;)V", [fn](const std::vector<HostValue>& args) {
        // The signature has one parameter and the bridge compares the argument count before
        // calling, so the element exists there; at() throws if the handler is called directly
        // without it.
        fn(args.at(0).s);
        return HostValue();
    });
}

DesktopHost& DesktopHost::addInt(const std::string& method, std::function<int()> fn) {
    return add(method, "()I", [fn](const std::vector<HostValue>&) { return HostValue(fn()); });
}

DesktopHost& DesktopHost::addString(const std::string& method, std::function<std::string()> fn) {
    return add(method, "()Ljava/lang/String;", [fn](const std::vector<HostValue>&) {
        std::string answer = fn();
        // For a method that returns a string, the bridge treats the empty HostValue as no answer
        // and reports failure, which leads to the caller's fallback.
        return answer.empty() ? HostValue() : HostValue(std::move(answer));
    });
}

void DesktopHost::install(HostBridge& bridge) const {
    for (const Method& m : m_methods) bridge.registerMethod(m_classPath, m.name, m.signature, m.handler);
}

void DesktopHost::uninstall(HostBridge& bridge) const {
    for (const Method& m : m_methods) bridge.unregisterMethod(m_classPath, m.name, m.signature);
}

bool DesktopHost::isSafeLink(const std::string& url) {
    static const char* kSchemes[] = {"http://", "https://", "market://"};
    bool schemeOk = false;
    for (const char* s : kSchemes) {
        size_t n = std::strlen(s);
        if (url.size() > n && strncasecmp(url.c_str(), s, n) == 0) schemeOk = true;
    }
    if (!schemeOk) return false;
    // Bytes are read as unsigned so that those above 0x7f, as in UTF-8 text, are not taken for
    // negative values and refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool DesktopHost::openLink(const std::string& url) {
    if (!isSafeLink(url)) {
        std::fprintf(stderr, "[host] refused to open link \"%s\"\n", url.c_str());
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    std::function<bool(const std::vector<std::string>&)> launcher;
    {
        std::lock_guard<std::mutex> lock(g_launcherMutex);
        // Copied so that the launcher runs without the lock and may itself call setLauncher().
        launcher = g_launcher;
    }
    bool ok = launcher ? launcher(argv) : spawnDetached(argv);
    if (!ok) std::fprintf(stderr, "[host] could not start the link opener\n");
    return ok;
}

void DesktopHost::setLauncher(std::function<bool(const std::vector<std::string>&)> launcher) {
    std::lock_guard<std::mutex> lock(g_launcherMutex);
    g_launcher = std::move(launcher);
}

bool DesktopHost::spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // Everything the children need is prepared before fork: after it only
    // async-signal-safe calls (plus execvp) are made.
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the calls below; execvp needs the
    // closing null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec makes the pipe report the result: a successful exec closes the write end
    // without sending a byte, while a failure sends errno first.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // The middle child forks the program and exits at once, so the program is
        // re-parented and never left as a zombie of ours.
        close(fds[0]);
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            // _exit skips exit handlers and stdio buffers copied from the parent, which would
            // otherwise run or be flushed twice.
            _exit(1);
        }
        if (grandchild == 0) {
            // A new session separates the program from this process's terminal and its signals.
            setsid();
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, 0);
                dup2(devnull, 1);
                dup2(devnull, 2);
                // If a standard descriptor was closed, open() may have returned 0, 1 or 2; closing
                // it would then undo the redirection.
                if (devnull > 2) close(devnull);
            }
            execvp(argv[0], argv.data());
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(127);
        }
        _exit(0);
    }
    // The parent's own write end must be closed before reading, or the read below would never see
    // end of file.
    close(fds[1]);
    int status = 0;
    // Collects the middle child, which exits at once; a signal may interrupt the wait, so it is
    // repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The write end closes on exec (success) or after the error number was written.
    int err = 0;
    ssize_t got;
    do {
        got = read(fds[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    // Zero bytes mean that exec succeeded; a received error number or a failed read counts as
    // failure.
    return got == 0;
}

std::string DesktopHost::systemLanguage() { return localeParts().first; }

std::string DesktopHost::systemCountry() { return localeParts().second; }

std::string DesktopHost::osVersion() {
    struct utsname u;
    if (uname(&u) != 0) return "";
    return std::string(u.sysname) + " " + u.release;
}

bool DesktopHost::isOnline() {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (struct ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        // Entries of other families can list an interface that has no IP address, so they do not
        // count.
        if (family != AF_INET && family != AF_INET6) continue;
        // The interface must be up, running and not loopback. This shows a usable interface, not
        // that a server can be reached.
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
            online = true;
            break;
        }
    }
    // Frees the whole list from its head, so the loop leaves by break rather than by returning.
    freeifaddrs(list);
    return online;
}

}  // namespace kv
