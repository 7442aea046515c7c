/*
 * Keeps one list of particles that emit() appends to and onUpdate() moves, ages and prunes; play()
 * and stop() gate only the steady rate, so particles already in flight live on after a stop.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

void ParticleSystem::onStart() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    m_playing = true;
}
void ParticleSystem::stop() {
    m_playing = false;
}

void ParticleSystem::emit(int count) {
    m_emitted += std::max(0, count);
    const Vec3 origin = transform().position();
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) {
        // A fixed spread keeps emission off the game's random stream, so effects never shift its draws.
        const float a = float(m_emitted + i) * 2.3999632f;
        // Runs from 0.3 to 1 in 17 steps, so each direction points upwards and is never zero when
        // normalised.
        const float up = 0.3f + 0.7f * float((m_emitted * 7 + i * 13) % 17) / 16.0f;
        const Vec3 dir = glm::normalize(Vec3(std::cos(a), up, std::sin(a)));
        m_particles.push_back({origin, dir * startSpeed, 0.0f});
    }
}

void ParticleSystem::onUpdate() {
    const float dt = time().deltaTime();
    if (m_playing && rate > 0) {
        m_rateCarry += rate * dt;
        // The fraction is carried over: rate 10 at 0.25 s gives 2.5, so 2 now, then 3 next frame.
        const int n = int(m_rateCarry);
        m_rateCarry -= float(n);
        if (n > 0) emit(n);
    }
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
}
