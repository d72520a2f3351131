/*
 * Tags diagnostics, prints them and keeps the latest in memory. One mutex guards the kept lines,
 * and lines() returns a copy made under it.
 */
#include "engine/layout/LayoutLog.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace kv {
namespace {

std::mutex g_mutex;
std::deque<std::string> g_lines;
constexpr size_t kKept = 200;

}  // namespace

void LayoutLog::report(const std::string& message) {
    std::string line = "[layout] " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    // Locked only after printing, so slow output does not block other threads; two threads may
    // thus be kept in another order than printed.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.push_back(line);
    while (g_lines.size() > kKept) g_lines.pop_front();
}

std::vector<std::string> LayoutLog::lines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::vector<std::string>(g_lines.begin(), g_lines.end());
}

void LayoutLog::clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

bool LayoutLog::contains(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const std::string& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kv
