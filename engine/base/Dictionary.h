#pragma once
// The engine's reference-counted map from string keys to objects.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace kv {

class Array;
class String;

/// A reference-counted map from string keys to Ref objects (property-list dictionaries).
/// It retains its values and releases them when replaced, removed or when it dies.
/// allKeys() lists keys in sorted order.
class Dictionary : public Ref {
public:
    Dictionary() = default;
    ~Dictionary() override;

    /// A new empty autoreleased dictionary.
    static Dictionary* create();

    /// Stores (retains) `object` under `key`, releasing any previous value; nullptr removes the key.
    void setObject(Ref* object, const std::string& key);
    /// The value stored under `key`, nullptr when absent.
    Ref* objectForKey(const std::string& key) const;
    /// The value as a string: a String as is, an Integer/Double/Bool written out, otherwise
    /// (or when absent) an empty string. Never nullptr.
    const String* valueForKey(const std::string& key) const;
    /// The value when it is a Dictionary, else nullptr.
    Dictionary* dictionaryForKey(const std::string& key) const;
    /// The value when it is an Array, else nullptr.
    Array* arrayForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    /// Every key, sorted.
    std::vector<std::string> allKeys() const;
    unsigned count() const { return static_cast<unsigned>(m_map.size()); }

    std::map<std::string, Ref*>::const_iterator begin() const { return m_map.begin(); }
    std::map<std::string, Ref*>::const_iterator end() const { return m_map.end(); }

private:
    std::map<std::string, Ref*> m_map;
};

}  // namespace kv
