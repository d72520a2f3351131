#pragma once
// The play table's script commands, for tests and scripted sessions.
#include <string>

/// The play table's script commands:
///   dump-hand          prints the five cards of the open table (card text form) and its round fields
///   dump-recall        prints the last settled hands, newest first
///   dump-mistakes      prints the mistake log, newest first
///   dump-values        prints the 32 holds of the hand on the table with their values
///   open-table VARIANT pushes a new table of VARIANT (10001 … 10008) over the running scene
/// The entry point registers them; registerAll() may be called any number of times.
class TableScriptCommands {
public:
    /// Registers both commands with the engine's script runner.
    static void registerAll();
    /// The text dump-hand prints ("no table" line when no table is open).
    static std::string dumpHandText();
};
