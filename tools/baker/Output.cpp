/*
 * Gathers sheets and pictures by name under one mutex, then saves them from a pool of threads.
 * Writing first enters every frame and file name in the catalog on the calling thread; only the
 * saving runs in parallel.
 */
#include "tools/baker/Output.h"

#include "tools/baker/Catalog.h"

#include <atomic>
#include <functional>
#include <thread>

// The lock covers the lookup only; the sheet stays owned by this object and is filled outside the
// lock.
Atlas& Output::atlas(const std::string& stem) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& a = m_atlases[stem];
    if (!a) a = std::make_unique<Atlas>(stem);
    return *a;
}

// A second picture under the same name replaces the first.
void Output::picture(const std::string& file, CanvasPtr c) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures[file] = std::move(c);
}

std::vector<Atlas*> Output::atlases() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Atlas*> v;
    for (auto& [k, a] : m_atlases) v.push_back(a.get());
    return v;
}

std::vector<std::pair<std::string, const Canvas*>> Output::pictures() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<std::string, const Canvas*>> v;
    for (auto& [k, c] : m_pictures) v.emplace_back(k, c.get());
    return v;
}

// `jobs` must be at least 1, since the pool's threads do all the saving.
bool Output::write(const std::string& dir, int jobs) {
    std::vector<std::function<bool()>> work;
    for (Atlas* a : atlases()) {
        for (auto& f : a->frames()) catalog().frame(f.first, a->plistName());
        catalog().file(a->plistName());
        catalog().file(a->pngName());
        work.push_back([a, dir] { return a->write(dir); });
    }
    for (auto& [name, c] : pictures()) {
        catalog().file(name);
        const Canvas* pc = c;
        std::string path = dir + "/" + name;
        work.push_back([pc, path] { return pc->savePng(path); });
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t)
        pool.emplace_back([&] {
            // The atomic counter hands each index to one thread. A failure is noted but the
            // remaining work still runs.
            for (size_t i; (i = next++) < work.size();)
                if (!work[i]()) ok = false;
        });
    for (auto& t : pool) t.join();
    return ok;
}
