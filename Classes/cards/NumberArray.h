#pragma once
// A small list of ints kept in an engine array (the slots of the winning cards).
#include "Classes/cards/rules/SlotList.h"
#include "engine/base/Ref.h"

namespace kv {
class Array;
}

/// An ordered list of ints (the slots 0..4 of winning cards), stored as decimal engine strings in
/// an engine array it owns. Duplicates are allowed; containsInt lets callers avoid them.
class NumberArray : public kv::Ref {
public:
    NumberArray();
    ~NumberArray() override;

    /// An empty, autoreleased list.
    static NumberArray* create();
    /// A list of `first` and then each later argument up to, not including, the first 0
    /// (`first` is always stored, even when it is 0): create(3, 1, 0) holds 3, 1.
    template <class... Rest> static NumberArray* create(int first, Rest... rest) {
        NumberArray* a = create();
        a->initWithInt(first, rest...);
        return a;
    }
    /// An autoreleased list of the slots in order.
    static NumberArray* createWithSlots(const SlotList& slots);

    bool init();
    /// Empties the list and fills it as create(first, ...) does.
    template <class... Rest> bool initWithInt(int first, Rest... rest) {
        removeAllNumber();
        addInt(first);
        const int later[] = {static_cast<int>(rest)..., 0};
        for (int v : later) {
            if (v == 0) break;
            addInt(v);
        }
        return true;
    }

    /// Appends a value.
    void addInt(int value);
    /// True when the value is stored.
    bool containsInt(int value) const;
    /// Number of values.
    int count() const;
    /// The value at position i; -43 for an element that is not a number, -1 (and a log line)
    /// for a position outside the list.
    int intWithIndex(int i) const;
    /// Empties the list.
    void removeAllNumber();
    /// The engine array of decimal strings (owned by this list).
    kv::Array* getNumbers() const { return numbers; }

private:
    kv::Array* numbers = nullptr;
};
