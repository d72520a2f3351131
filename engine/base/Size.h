#pragma once
// The engine's width and height.

namespace kv {

/// A width and height in design units.
struct Size {
    float width = 0, height = 0;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

}  // namespace kv
