#pragma once
// The binding vocabulary of the nine screens that are read from layout files: for each file, the
// class its root names, its members with their kinds and its menu selectors.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

struct Vocabulary {
    const char* file;
    const char* cls;
    std::map<std::string, std::string> members;  // name -> kind: item, sprite, label, layer, scroll
    std::set<std::string> selectors;
};

/// The nine screens in the order of the game's screen table.
const std::vector<Vocabulary>& vocabulary();
/// Prints the file name (test parameter names).
void PrintTo(const Vocabulary& v, std::ostream* os);
