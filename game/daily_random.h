// game/daily_random.h
// The tower of the day's random numbers, the same on every build of the game. The World's usual
// source draws through the standard library's distributions, whose rules differ from one library
// to the next (the browser build's is not the desktop's), so one seed would build two towers; this
// source maps the Mersenne twister's output, which the language fixes, by a rule of its own.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/random.h"

class 每日随机源 final : public RandomSource {
public:
    explicit 每日随机源(uint32_t seed) : m_engine(seed) {}
    // A whole number in [a, b), a < b.
    int rangeInt(int a, int b) override { return int(int64_t(a) + int64_t(below(uint32_t(int64_t(b) - a)))); }
    // On a grid of 2^24 steps from a to b, both ends included, as the World's own source draws.
    float rangeFloat(float a, float b) override {
        const float t = float(below((1u << 24) + 1)) / float(1u << 24);
        return a + (b - a) * t;
    }

private:
    // A value in [0, n), n > 0, without bias: the twister's outputs below 2^32 mod n are drawn again,
    // so that every remainder has as many outputs as every other.
    uint32_t below(uint32_t n) {
        const uint32_t redrawn = uint32_t(0u - n) % n;
        for (;;)
            if (const auto x = uint32_t(m_engine()); x >= redrawn) return x % n;
    }
    std::mt19937 m_engine;  // the language fixes its output for every seed
};
