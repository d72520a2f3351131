/*
 * Defines the shared geometry and colour constants and the arithmetic too long for the headers.
 * Transforms hold a 2x2 matrix (a, b, c, d) and a translation (tx, ty).
 */
#include <algorithm>
#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace kv {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);
const AffineTransform AffineTransform::IDENTITY;

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);

// An empty rect still counts by its position: ZERO joined with (10, 10, 5, 5) gives (0, 0, 15,
// 15).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Color4B Color4F::toColor4B() const {
    auto ch = [](float v) {
        // Clamping comes first because the cast to a byte would wrap. 0.5 becomes 127.5 and rounds
        // to 128.
        v = std::min(1.f, std::max(0.f, v));
        return static_cast<uint8_t>(std::lround(v * 255.f));
    };
    return Color4B(ch(r), ch(g), ch(b), ch(a));
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since rotation can make any of them the extreme. A unit square
    // turned by 45 degrees gets a box about 1.414 wide.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The product applies f first, then this transform. Scaling by 2 times a move by 3 gives tx = 6.
AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    return AffineTransform(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
                           a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty);
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, so the result is the identity.
    if (det == 0) return AffineTransform();
    float inv = 1.0f / det;
    // For a scale of 2 with tx = 6, det is 4 and the inverse has scale 0.5 and tx = -3.
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

AffineTransform AffineTransform::rotation(float radians) {
    float s = std::sin(radians), co = std::cos(radians);
    return AffineTransform(co, s, -s, co, 0, 0);
}

}  // namespace kv
