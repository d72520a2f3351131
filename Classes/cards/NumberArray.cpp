/*
 * Keeps ints as decimal strings in one retained engine array, converting on the way in and parsing
 * on the way out. The array is made on demand and lives until the destructor releases it.
 */
#include "Classes/cards/NumberArray.h"

#include <cstdio>
#include <string>

#include "Classes/cards/rules/TextForms.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

NumberArray::NumberArray() = default;

NumberArray::~NumberArray() { KV_SAFE_RELEASE_NULL(numbers); }

NumberArray* NumberArray::create() {
    NumberArray* a = new NumberArray();
    a->init();
    a->autorelease();
    return a;
}

NumberArray* NumberArray::createWithSlots(const SlotList& slots) {
    NumberArray* a = create();
    for (int s : slots) a->addInt(s);
    return a;
}

bool NumberArray::init() {
    // Running this again keeps the existing array and its contents, which lets addInt call it
    // every time.
    if (!numbers) {
        numbers = kv::Array::createWithCapacity(5);
        numbers->retain();
    }
    return true;
}

void NumberArray::addInt(int value) {
    init();
    numbers->addObject(kv::String::create(std::to_string(value)));
}

bool NumberArray::containsInt(int value) const {
    for (int i = 0; i < count(); ++i)
        if (intWithIndex(i) == value) return true;
    return false;
}

int NumberArray::count() const { return numbers ? static_cast<int>(numbers->count()) : 0; }

int NumberArray::intWithIndex(int i) const {
    // Checked before the cast to unsigned, where a negative index would become a huge one.
    if (i < 0 || i >= count()) {
        std::printf("[cards] getObjectAtIndex is error\n");
        return -1;
    }
    const kv::String* s = dynamic_cast<const kv::String*>(numbers->objectAtIndex(static_cast<unsigned>(i)));
    int v = 0;
    if (!s || !TextForms::parseInt(s->str(), v)) return -43;
    return v;
}

void NumberArray::removeAllNumber() {
    // The array itself stays allocated for reuse.
    if (numbers) numbers->removeAllObjects();
}
