#pragma once
// The helper the action factories use to hand a new action to the autorelease pool.
#include <cstdio>
#include <new>

namespace kv {

/// Hands a freshly made action to the autorelease pool (nullptr stays nullptr).
template <class T> T* autoreleaseAction(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace kv
