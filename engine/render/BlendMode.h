#pragma once
// How a picture is combined with what is already drawn.

namespace kv {

/// How a picture is combined with what is already drawn.
enum class BlendMode {
    Alpha,     // normal: src * a + dst * (1 - a)
    Additive,  // glow: src * a + dst
};

}  // namespace kv
