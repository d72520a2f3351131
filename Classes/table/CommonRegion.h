#pragma once
// A named rectangle on the table, the base of the card regions.
#include <string>

#include "engine/base/Ref.h"

/// A named rectangle on the table in design pixels (y grows upwards, so top > bottom).
/// Base of the card regions; reference-counted like every engine object.
class CommonRegion : public kv::Ref {
public:
    CommonRegion(float left, float right, float top, float bottom);
    ~CommonRegion() override = default;

    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    float getLeft() const { return left; }
    float getRight() const { return right; }
    float getTop() const { return top; }
    float getBottom() const { return bottom; }

protected:
    std::string name;
    float left = 0, right = 0, top = 0, bottom = 0;
};
