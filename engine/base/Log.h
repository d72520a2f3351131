#pragma once
// The engine's debug log, off unless turned on.
#include <cstdarg>

namespace kv {

/// The engine's debug log: lines tagged by module ("[state] ..."), written to standard error only
/// while debug logging is on (off by default; the environment variable KV_DEBUG=1 turns it on, as
/// does setDebugLogEnabled). Diagnostics that a user should see go to standard output instead.
void debugLog(const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
/// Turns the debug log on or off for the whole process.
void setDebugLogEnabled(bool on);
bool isDebugLogEnabled();

}  // namespace kv
