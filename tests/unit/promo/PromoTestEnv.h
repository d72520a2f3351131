#pragma once
// Shared bits of the promotion tests: a scratch directory, file helpers and a wait loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

/// The names in a directory (without "." and ".."), sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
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

}  // namespace promo_test

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace promo_test {

/// A plain opaque RGB picture of `w` x `h` pixels encoded as PNG (what a banner server sends).
inline std::string pngPicture(int w, int h) {
    auto be32 = [](std::string& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += std::string{char(200), char(40), char(x % 256)};
    }
    uLongf packedSize = compressBound(raw.size());
    std::vector<Bytef> packed(packedSize);
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    std::string ihdr;
    be32(ihdr, static_cast<uint32_t>(w));
    be32(ihdr, static_cast<uint32_t>(h));
    ihdr += std::string{8, 2, 0, 0, 0};  // 8-bit RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace promo_test

#include "Classes/promo/PromoHost.h"
#include "Classes/promo/RecommendInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace promo_test {

/// What every banner and feed test starts from: downloads and the cache in `dir`, the
/// recommendation server at `serverUrl`, no host hooks, no earlier failures, and the wall
/// clock fixed at the present.
inline void enterPromoWorld(const std::string& dir, const std::string& serverUrl) {
    kv::Settings::shared().reset();
    kv::Settings::shared().set("writable_dir", dir);
    kv::Settings::shared().set("recommend_url", serverUrl);
    PromoHost::shared().reset();
    RecommendInfo::resetRetries();
    kv::Clock::set(std::time(nullptr));
}

/// Ends the game the test ran (scenes, late picture loads, textures, pending releases) and
/// undoes enterPromoWorld.
inline void leavePromoWorld() {
    kv::Director::destroyInstance();
    kv::MainThreadQueue::shared().drain();  // late picture loads find their layer gone
    kv::TextureCache::shared().removeAllTextures();
    kv::AutoreleasePool::shared().drain();
    PromoHost::shared().reset();
    RecommendInfo::resetRetries();
    kv::Settings::shared().reset();
    kv::Clock::useSystem();
}

}  // namespace promo_test
