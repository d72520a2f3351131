/*
 * Maps string keys to raw pointers and holds one reference for each stored value. Lookups return
 * the stored pointer without retaining it, so a caller that keeps it past a removal must retain
 * it. Typed lookups go through objectForKey() and test the type with dynamic_cast.
 */
#include "engine/base/Dictionary.h"

#include <cstdio>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace kv {

Dictionary::~Dictionary() { removeAllObjects(); }

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retaining before the old value is released keeps an object alive when it is stored again
    // under its own key.
    object->retain();
    auto it = m_map.find(key);
    if (it != m_map.end()) {
        Ref* old = it->second;
        it->second = object;
        old->release();
    } else {
        m_map.emplace(key, object);
    }
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    static String* empty = new String();  // shared, never freed
    Ref* o = objectForKey(key);
    if (auto* s = dynamic_cast<String*>(o)) return s;
    if (auto* i = dynamic_cast<Integer*>(o)) return String::create(std::to_string(i->getValue()));
    if (auto* b = dynamic_cast<Bool*>(o)) return String::create(b->getValue() ? "true" : "false");
    if (auto* d = dynamic_cast<Double*>(o)) {
        char buf[64];
        // Fifteen digits hide binary rounding: 0.1 comes out as "0.1", where seventeen would give
        // "0.10000000000000001".
        std::snprintf(buf, sizeof buf, "%.15g", d->getValue());
        return String::create(buf);
    }
    return empty;
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    // An absent key and a value of another type both give nullptr, as a dynamic_cast of nullptr is
    // nullptr.
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const { return dynamic_cast<Array*>(objectForKey(key)); }

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = m_map.find(key);
    if (it == m_map.end()) return;
    Ref* old = it->second;
    // The entry goes before the release, so a destructor that looks up this key no longer finds
    // the dying object.
    m_map.erase(it);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    old.swap(m_map);
    for (auto& kv : old) kv.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_map.size());
    for (auto& kv : m_map) keys.push_back(kv.first);
    return keys;
}

}  // namespace kv
