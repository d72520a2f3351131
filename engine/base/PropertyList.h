#pragma once
// Reading and writing XML property lists as engine dictionaries and arrays.
#include <string>

namespace kv {

class Array;
class Dictionary;
class Ref;

/// Reads and writes XML property lists: dict, array, string, integer, real, true, false.
/// Values become Dictionary, Array, String, Integer, Double and Bool objects. Readers return
/// autoreleased objects and never nullptr: malformed or missing input gives an empty container
/// and one "[plist]" diagnostic line on stdout.
class PropertyList {
public:
    /// Reads the top-level dict of a file (a plain name is looked up through FileUtils).
    static Dictionary* readDictionaryFromFile(const std::string& path);
    /// Reads the top-level dict of an XML text.
    static Dictionary* readDictionaryFromString(const std::string& xml);
    /// Writes `root` (a Dictionary or Array) as an XML property list text.
    static std::string toXml(const Ref* root);
};

}  // namespace kv
