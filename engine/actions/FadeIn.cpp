/*
 * Fixes the end opacity at 255 and leaves the start value and the blending to FadeTo, so a
 * half-opaque target continues from there.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/ActionFactory.h"
#include "engine/actions/FadeOut.h"

namespace kv {

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new (std::nothrow) FadeIn();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_to = 255;
    return autoreleaseAction(a);
}

FadeIn* FadeIn::clone() const { return FadeIn::create(m_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

}  // namespace kv
