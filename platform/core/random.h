// platform/core/random.h
// Random numbers of one World. Integer draws are in [a, b) and yield a on an empty range; float
// draws are in [a, b]. The source is seedable and can be replaced by a scripted one in tests.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int rangeInt(int a, int b) = 0;          // a < b: a value in [a, b)
    virtual float rangeFloat(float a, float b) = 0;  // a value between a and b, both included
};

// The shipped source: a Mersenne twister seeded per World.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : m_engine(seed) {}
    int rangeInt(int a, int b) override;
    float rangeFloat(float a, float b) override;

private:
    std::mt19937 m_engine;
};

// A test source: answers with the queued values in order (an int draw takes the value as given, a
// float draw too), and falls back to the range's lower end once the queue is empty. Every draw is
// recorded with its range so a test can check which draws happened, in which order.
class ScriptedRandom final : public RandomSource {
public:
    struct Draw {
        bool isInt;
        float a, b, value;
    };
    void push(float value) { m_queue.push_back(value); }
    void push(std::initializer_list<float> values) { m_queue.insert(m_queue.end(), values); }
    int rangeInt(int a, int b) override;
    float rangeFloat(float a, float b) override;
    [[nodiscard]] const std::vector<Draw>& draws() const { return m_draws; }
    void clearDraws() { m_draws.clear(); }

private:
    std::deque<float> m_queue;
    std::vector<Draw> m_draws;
};

class Random {
public:
    explicit Random(uint32_t seed = 1) : m_source(std::make_unique<SeededRandom>(seed)) {}
    [[nodiscard]] int range(int a, int b);  // [a, b); a when the range is empty
    [[nodiscard]] float range(float a,
                              float b);  // between a and b, both included; the ends may come in either order
    void seed(uint32_t seed) { m_source = std::make_unique<SeededRandom>(seed); }
    void setSource(std::unique_ptr<RandomSource> source) { m_source = std::move(source); }
    // Replaces the source with a scripted one and returns it for the test to fill.
    ScriptedRandom& script();

private:
    std::unique_ptr<RandomSource> m_source;
};
