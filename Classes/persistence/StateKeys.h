#pragma once
// The table of every key the game keeps in its state document, with its kind, default and range.
#include <climits>
#include <string>
#include <utility>
#include <vector>

/// One key the game keeps in its state document: its name, how its value is written, what a
/// missing key reads as, and the values a player can reach.
struct StateKey {
    enum class Type {
        Integer,  ///< "%d" text, read with the atoi rules
        Bool,     ///< "true" / "false"; only exactly "true" is true
        Time,     ///< seconds since 1970 as "%f" text, read back truncated
        Text,     ///< the text itself; always "" by default
        Total,    ///< a whole number kept in a double ("%f" text) so it can outgrow an int
        Number,   ///< a double ("%f" text), shown with six decimals
    };
    /// Numbered keys are the name followed by a decimal number.
    enum class Numbered {
        No,
        Unlock,   ///< a variant's index (2 to 8 are listed by dump-state)
        Variant,  ///< a variant's identifier (each variant is listed by dump-state)
    };

    const char* name;
    Type type;
    /// The value of a missing key: integers, bools (0 / 1), times and totals.
    long long fallback = 0;
    /// Integers only: stored values outside [lo, hi] read as the nearest one inside it and
    /// setters store no other, unless `outsideReadsDefault`, when they read as the default.
    int lo = INT_MIN;
    int hi = INT_MAX;
    bool outsideReadsDefault = false;
    Numbered numbered = Numbered::No;
};

/// The table of every key the game stores and the typed access that follows it. GameStates and
/// PlayScore read and write only through here, the data file manager tells the game's keys from
/// foreign ones with isKnown, and dump-state lists the table.
///
/// Adding a key is one row in the table of StateKeys.cpp (name, type, default, range); its
/// accessor then reads and writes it by name (StateKeys::getBool("settings_x") ...), and the
/// known-key check and dump-state follow from the row.
class StateKeys {
public:
    /// Every row, in dump-state order.
    static const std::vector<StateKey>& all();
    /// The row of a key (a numbered key by its full name, "game_states_unlcok3"); null when
    /// the game does not keep the key.
    static const StateKey* find(const char* key);
    /// True for every key the game reads or writes.
    static bool isKnown(const char* key);

    /// Typed reads and writes of a key of the table (by its full name); a missing key reads as
    /// its row's default, integers within its range. A write that changes the value marks the
    /// document unsaved (the application saves it at the end of the frame).
    static int getInt(const char* key);
    static int setInt(const char* key, int value);  ///< returns what was stored
    static bool getBool(const char* key);
    static void setBool(const char* key, bool value);
    static long getTime(const char* key);
    static long setTime(const char* key, long seconds);  ///< returns what was stored
    static std::string getText(const char* key);
    static void setText(const char* key, const std::string& text);
    static long getTotal(const char* key);
    static void setTotal(const char* key, long value);
    static double getNumber(const char* key);
    static void setNumber(const char* key, double value);

    /// Every key with its current value, numbered keys expanded: integers and totals in
    /// decimal, bools "true"/"false", times in whole seconds, numbers with six decimals, texts
    /// with line breaks written "\n".
    static std::vector<std::pair<std::string, std::string>> dump();
};
