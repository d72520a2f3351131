#pragma once
// Shared bits of the promotion tests: a scratch directory, file helpers and a wait loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace promo_test {

/// A fresh directory under /tmp, removed with its files when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/kv-promo-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "/tmp";
    }
    ~ScratchDir() {
        if (m_path.rfind("/tmp/kv-promo-", 0) == 0) std::system(("rm -rf '" + m_path + "'").c_str());
    }
    /// The directory, ending in '/'.
    std::string dir() const { return m_path + "/"; }
    std::string file(const std::string& name) const { return dir() + name; }

private:
    std::string m_path;
};

inline bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// Polls `done` every few milliseconds, running `step` in between, for up to `limit`.
inline bool waitFor(const std::function<bool()>& done, const std::function<void()>& step = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (step) step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace promo_test
