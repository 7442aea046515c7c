/*
 * Random forwards draws to a replaceable source; the two here are a seeded engine and a scripted
 * queue that records its draws.
 */
#include "platform/core/random.h"

#include <algorithm>

int SeededRandom::rangeInt(int a, int b) {
    // The distribution includes both ends, so b - 1 keeps b out: (0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(m_engine);
}

float SeededRandom::rangeFloat(float a, float b) {
    // uniform_real_distribution is half-open; draw on a 2^24 grid so that both ends can come up.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    const float t = float(d(m_engine)) / float(1u << 24);
    return a + (b - a) * t;
}

int ScriptedRandom::rangeInt(int a, int b) {
    float v = float(a);
    if (!m_queue.empty()) {
        v = m_queue.front();
        m_queue.pop_front();
    }
    m_draws.push_back({true, float(a), float(b), v});
    return int(v);
}

float ScriptedRandom::rangeFloat(float a, float b) {
    float v = a;
    if (!m_queue.empty()) {
        v = m_queue.front();
        m_queue.pop_front();
    }
    m_draws.push_back({false, a, b, v});
    return v;
}

int Random::range(int a, int b) {
    // An empty range returns before the source is asked, so a script loses no queued value and
    // records no draw.
    if (b <= a) return a;
    return m_source->rangeInt(a, b);
}

float Random::range(float a, float b) {
    return m_source->rangeFloat(a, b);
}

ScriptedRandom& Random::script() {
    auto s = std::make_unique<ScriptedRandom>();
    auto& ref = *s;
    m_source = std::move(s);
    // The reference dies when seed, setSource or another script call replaces the source.
    return ref;
}
