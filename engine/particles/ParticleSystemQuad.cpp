/*
 * Puts a particle emitter into the scene as a node. update() passes the frame time to the emitter,
 * and draw() turns its live particles into two triangles each, in a vertex buffer kept between
 * frames, and sends them to the renderer in a single call with one texture and blend mode.
 * Particles near a hidden or sheltered area are left out of the drawing but go on being simulated.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/render/Texture2D.h"

namespace kv {
namespace {

// Clamps first, so that the cast cannot wrap around; 0.5 becomes 127.5 and rounds to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }

}  // namespace

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    if (m_texture) m_texture->release();
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleConfig& config) {
    ParticleSystemQuad* p = new (std::nothrow) ParticleSystemQuad();
    if (p && p->initWithConfig(config)) {
        p->autorelease();
        return p;
    }
    // Reached with null or with an object not yet autoreleased, so it can be deleted directly.
    delete p;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::create() { return create(ParticleConfig()); }

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    setConfig(config);
    return true;
}

void ParticleSystemQuad::setConfig(const ParticleConfig& config) {
    m_emitter.setConfig(config);
    // Overrides an earlier setBlendAdditive(); to differ from the configuration, call that
    // afterwards.
    m_additive = config.blendAdditive;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    // The node holds its own reference to the texture. The new one is retained before the old one
    // is released, in case the old one keeps it alive.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleSystemQuad::setBlendAdditive(bool additive) { m_additive = additive; }

void ParticleSystemQuad::resetSystem() { m_emitter.reset(); }

void ParticleSystemQuad::stopSystem() { m_emitter.stop(); }

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit() {
    // Node::onExit pauses the update; it resumes on the next onEnter.
    Node::onExit();
}

void ParticleSystemQuad::update(float dt) { m_emitter.update(dt); }

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& world) {
    const auto& particles = m_emitter.particles();
    if (particles.empty()) return;
    // Room for the worst case, in which no particle is skipped.
    m_vertices.resize(particles.size() * 6);
    const float opacity = getDisplayedOpacity() / 255.f;
    Vertex* v = m_vertices.data();
    // Used only for the area test, so the areas must be in the same space as the node's position.
    // The vertices stay relative to the node, and `world` places them.
    const Vec2 origin = getPosition();
    for (const Particle& p : particles) {
        const float h = p.size * 0.5f;
        if (!m_hidden.empty() || !m_sheltered.empty()) {
            // Hidden when any part of it could touch an area (its spin fits in a circle of h√2).
            const Vec2 at = origin + p.pos;
            // The factor is √2 rounded up: a particle of size 20 has h = 10 and a reach of 14.143.
            const float reach = h * 1.4143f;
            bool hidden = false;
            for (const auto* areas : {&m_hidden, &m_sheltered})
                for (const Rect& r : *areas)
                    hidden = hidden || (at.x > r.getMinX() - reach && at.x < r.getMaxX() + reach &&
                                        at.y > r.getMinY() - reach && at.y < r.getMaxY() + reach);
            if (hidden) continue;
        }
        // Spin is clockwise like node rotation.
        const float rad = -p.rotation * 3.14159265f / 180.f;
        // Both already include the half size, so each corner is a sum of the two. With size 10 and
        // a rotation of 90, c is 0 and s is -5, which takes the top left corner to (5, 5), a
        // clockwise quarter turn.
        const float c = std::cos(rad) * h, s = std::sin(rad) * h;
        const Vec2 bl(p.pos.x - c + s, p.pos.y - s - c);
        const Vec2 br(p.pos.x + c + s, p.pos.y + s - c);
        const Vec2 tr(p.pos.x + c - s, p.pos.y + s + c);
        const Vec2 tl(p.pos.x - c - s, p.pos.y - s + c);
        // The node's opacity scales alpha alone; red, green and blue are not premultiplied here.
        const Color4B col(channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a * opacity));
        v[0] = Vertex{bl, col, Vec2(0, 1)};
        v[1] = Vertex{br, col, Vec2(1, 1)};
        v[2] = Vertex{tr, col, Vec2(1, 0)};
        v[3] = Vertex{bl, col, Vec2(0, 1)};
        v[4] = Vertex{tr, col, Vec2(1, 0)};
        v[5] = Vertex{tl, col, Vec2(0, 0)};
        v += 6;
    }
    // Counts what was really written, as skipped particles leave the end of the buffer unused.
    const size_t count = static_cast<size_t>(v - m_vertices.data());
    if (count == 0) return;
    renderer.drawTriangles(m_texture, m_additive ? BlendMode::Additive : BlendMode::Alpha, m_vertices.data(), count,
                           world);
}

std::string ParticleSystemQuad::getDescription() const {
    return "particles=" + std::to_string(m_emitter.particleCount()) + (isActive() ? " active" : " stopped") +
           " total=" + std::to_string(getTotalParticles());
}

}  // namespace kv
