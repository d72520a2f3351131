#pragma once
// A sprite-frame animation: the frames, the time of each and the number of loops.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace kv {

class SpriteFrame;

/// A list of sprite frames shown one after another, `delayPerUnit` seconds each, `loops`
/// times; optionally the sprite's original frame comes back when the animation ends.
/// Retains its frames. Played by Animate.
class Animation : public Ref {
public:
    ~Animation() override;
    /// An empty animation (add frames later).
    static Animation* create();
    /// The frames in order, each shown `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    /// When true the sprite shows its original frame again once the animation ends (false by default).
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    /// Seconds of one pass (frames × delay).
    float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }
    /// A new animation with the same settings.
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<SpriteFrame*> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace kv
