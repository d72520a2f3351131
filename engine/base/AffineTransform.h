#pragma once
// The 2D affine transform of the scene tree, with composition and inverse.
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace kv {

/// A 2D affine matrix  | a c tx |
///                     | b d ty |   applied as  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    AffineTransform() = default;
    AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    /// Applies the transform to a point.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// `this` applied after `first`: result(p) = this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    /// The inverse (identity when the matrix is singular).
    AffineTransform inverse() const;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise rotation by `radians` (y up).
    static AffineTransform rotation(float radians);

    static const AffineTransform IDENTITY;
};

}  // namespace kv
