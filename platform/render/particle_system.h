// platform/render/particle_system.h
// A particle system: play, stop, is-stopped and emit N. Particles live a set time, move with their
// start speed under a little gravity, and are drawn as small sprites.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class ParticleSystem : public Component {
public:
    static constexpr Registry kRegistry = Registry::Particles;
    Color color{1, 1, 1, 1};
    float lifetime = 1.0f;    // seconds each particle lives
    float startSpeed = 2.0f;  // units per second, in a random direction
    float gravity = 2.0f;     // downward acceleration of particles
    float size = 0.05f;       // world units
    float rate = 0.0f;        // particles per second while playing
    bool playOnAwake = false;
    int maxParticles = 500;

    void play();
    void stop();
    [[nodiscard]] bool isStopped() const { return !m_playing; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    void emit(int count);
    [[nodiscard]] int emitted() const { return m_emitted; }  // particles emitted in total
    [[nodiscard]] int aliveCount() const { return int(m_particles.size()); }

    struct Particle {
        Vec3 position, velocity;
        float age;
    };
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }

    void onStart() override;
    void onUpdate() override;

private:
    std::vector<Particle> m_particles;
    float m_rateCarry = 0;
    bool m_playing = false;
    int m_emitted = 0;
};
