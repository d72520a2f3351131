/*
 * Fixes the end opacity at 0 and leaves the start value and the blending to FadeTo, so a target
 * already at 0 stays there.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/ActionFactory.h"
#include "engine/actions/FadeIn.h"

namespace kv {

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new (std::nothrow) FadeOut();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_to = 0;
    return autoreleaseAction(a);
}

FadeOut* FadeOut::clone() const { return FadeOut::create(m_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

}  // namespace kv
