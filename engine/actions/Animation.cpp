/*
 * Keeps an ordered list of retained frames with their timing, loop count and restore flag; copies
 * share the frame objects but have their own list and settings.
 */
#include "engine/actions/Animation.h"

#include <cstdio>
#include <new>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kv {

Animation::~Animation() {
    for (SpriteFrame* f : m_frames) f->release();
}

Animation* Animation::create() {
    Animation* a = new (std::nothrow) Animation();
    if (a) a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    if (!a) return nullptr;
    // Null frames are skipped, which also shortens the pass: 5 entries with one null at 0.1 s last
    // 0.4 s.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        std::fprintf(stderr, "[actions] animation frame missing\n");
        return;
    }
    frame->retain();
    m_frames.push_back(frame);
}

Animation* Animation::clone() const {
    Animation* a = createWithSpriteFrames(m_frames, m_delayPerUnit, m_loops);
    // The factory takes no restore flag, so it is copied separately.
    if (a) a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

}  // namespace kv
