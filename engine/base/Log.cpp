/*
 * Writes tagged lines to standard error while one process-wide atomic flag is on.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv {
namespace {

bool envEnabled() {
    const char* v = std::getenv("KV_DEBUG");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::atomic<bool>& flag() {
    // The environment is read once, at the first use of the flag; later changes to it have no
    // effect.
    static std::atomic<bool> on(envEnabled());
    return on;
}

}  // namespace

void setDebugLogEnabled(bool on) { flag() = on; }
bool isDebugLogEnabled() { return flag(); }

void debugLog(const char* tag, const char* fmt, ...) {
    if (!flag()) return;
    char line[1024];
    va_list args;
    va_start(args, fmt);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::fprintf(stderr, "[%s] %s\n", tag, line);
}

}  // namespace kv
