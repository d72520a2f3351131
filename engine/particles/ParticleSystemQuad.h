#pragma once
// The particle system node that draws an emitter's particles.
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace kv {

class Texture2D;

/// A particle system node: a ParticleEmitter drawn as one textured quad per particle, sized,
/// spun and tinted per particle, around the node's position (particles move with the node).
/// It advances every frame while in the running scene; removed without cleanup it keeps its
/// particles and goes on when added again. Retains its texture. Without a texture particles
/// are plain coloured squares.
class ParticleSystemQuad : public Node {
public:
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    /// A new autoreleased system with `config`, emitting at once.
    static ParticleSystemQuad* create(const ParticleConfig& config);
    static ParticleSystemQuad* create();
    bool initWithConfig(const ParticleConfig& config);

    /// Replaces every property; clears the particles and restarts emission.
    void setConfig(const ParticleConfig& config);
    const ParticleConfig& getConfig() const { return m_emitter.config(); }
    /// The spawn area's half-extent around the source (changes apply to new particles).
    void setPosVar(const Vec2& var) { m_emitter.setPosVar(var); }
    const Vec2& getPosVar() const { return m_emitter.config().posVar; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    /// Additive blending on or off (the config's value until set).
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return m_additive; }

    /// Areas (in the parent's space) where particles are not drawn, so that they keep off what
    /// must stay readable; they go on moving and reappear when they leave the area.
    void setHiddenAreas(const std::vector<Rect>& areas) { m_hidden = areas; }
    const std::vector<Rect>& getHiddenAreas() const { return m_hidden; }
    /// Areas hidden for good, on top of the hidden areas (which come and go with the play).
    void setShelteredAreas(const std::vector<Rect>& areas) { m_sheltered = areas; }
    const std::vector<Rect>& getShelteredAreas() const { return m_sheltered; }

    /// Kills every particle and starts emitting again (duration counted afresh).
    void resetSystem();
    /// Stops emitting; the particles alive run out their lives.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return m_emitter.isActive(); }
    /// Particles alive now.
    unsigned getParticleCount() const { return static_cast<unsigned>(m_emitter.particleCount()); }
    /// Particles alive at most.
    int getTotalParticles() const { return m_emitter.config().totalParticles; }
    const ParticleEmitter& getEmitter() const { return m_emitter; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string getDescription() const override;

private:
    ParticleEmitter m_emitter;
    Texture2D* m_texture = nullptr;
    bool m_additive = false;
    std::vector<Vertex> m_vertices;
    std::vector<Rect> m_hidden;
    std::vector<Rect> m_sheltered;
};

}  // namespace kv
