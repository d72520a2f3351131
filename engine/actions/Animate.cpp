/*
 * Turns the progress of an action into a frame index and puts that frame on the target sprite.
 * Starting finds the sprite and, if the animation restores, keeps its present frame; updates swap
 * frames; stopping puts the kept frame back and drops the sprite, after which updates do nothing.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/actions/ActionFactory.h"
#include "engine/actions/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace kv {

Animate::~Animate() {
    if (m_original) m_original->release();
    if (m_animation) m_animation->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        std::fprintf(stderr, "[actions] Animate without an animation\n");
        return nullptr;
    }
    Animate* a = new (std::nothrow) Animate();
    if (!a) return nullptr;
    // getDuration covers one pass, so the loops multiply it: 4 frames of 0.1 s looped 3 times last
    // 1.2 s.
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animation->retain();
    a->m_animation = animation;
    return autoreleaseAction(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (m_original) m_original->release();
    m_original = nullptr;
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        m_original = m_sprite->getSpriteFrame();
        if (m_original) m_original->retain();
    }
    // No index equals -1, so the first update of each run sets its frame.
    m_shown = -1;
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    const unsigned loops = m_animation->getLoops() ? m_animation->getLoops() : 1;
    int index;
    // The end is a case of its own because the fraction of a finished loop is 0, which would show
    // the first frame again.
    if (t >= 1.f) {
        index = n - 1;
    } else {
        float pass = t * static_cast<float>(loops);
        float within = pass - std::floor(pass);
        // With 4 frames and 2 loops, t = 0.625 gives pass 1.25, within 0.25 and index 1.
        index = static_cast<int>(within * static_cast<float>(n));
        if (index >= n) index = n - 1;
    }
    if (index != m_shown) {
        m_sprite->setSpriteFrame(frames[index]);
        m_shown = index;
    }
}

void Animate::stop() {
    // Restoring comes before the release, while this action's reference still keeps the frame
    // alive.
    if (m_sprite && m_animation->getRestoreOriginalFrame() && m_original) m_sprite->setSpriteFrame(m_original);
    if (m_original) m_original->release();
    m_original = nullptr;
    m_sprite = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return Animate::create(m_animation->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
    Animation* back =
        Animation::createWithSpriteFrames(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    back->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return Animate::create(back);
}

}  // namespace kv
