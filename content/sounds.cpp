// The game's sounds, synthesised once at start-up from sine tones, sweeps and noise under short
// envelopes. Effects last a fraction of a second; the music loops are a few seconds of a simple
// arpeggio over a bass note, made to repeat without a click.
#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {
constexpr int kRate = 22050;  // samples per second; plenty for these sounds
constexpr float kTau = 6.2831853f;

// A clip of `seconds` whose sample at time t is wave(t) in [-1, 1], scaled by gain, made the first
// time it is played.
std::shared_ptr<AudioClip> synth(const char* name, float seconds, float gain,
                                 std::function<float(float)> wave) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    c->seconds = seconds;
    c->make = [seconds, gain, wave = std::move(wave)](AudioClip& clip) {
        const int n = int(seconds * float(kRate));
        clip.samples.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const float v = std::clamp(wave(float(i) / float(kRate)) * gain, -1.0f, 1.0f);
            clip.samples[size_t(i)] = int16_t(v * 32767.0f);
        }
    };
    return c;
}

// Quick attack, exponential decay.
float pluck(float t, float decay) {
    return std::min(1.0f, t * 400.0f) * std::exp(-t * decay);
}

// Deterministic noise in [-1, 1] at a sample time.
float noise(float t) {
    uint32_t x = uint32_t(t * float(kRate)) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return float(x & 0xffff) / 32767.5f - 1.0f;
}

float tone(float t, float hz) {
    return std::sin(kTau * hz * t);
}

// Frequency of a note a number of semitones from A4.
float note(int semitones) {
    return 440.0f * std::pow(2.0f, float(semitones) / 12.0f);
}

std::shared_ptr<AudioClip> makeMusic(int i) {
    static const int roots[3] = {-9, -14, -5};  // C4, G3, E4 areas: three moods
    const int root = roots[std::clamp(i, 0, 2)];
    const int steps[8] = {0, 4, 7, 12, 7, 4, 0, -5};
    const float beat = 0.25f;  // seconds per arpeggio note; 16 beats loop
    const float length = beat * 16;
    return synth(i == 0   ? "music0"
                 : i == 1 ? "music1"
                          : "music2",
                 length, 0.35f, [=](float t) {
                     const int b = int(t / beat);
                     const float local = t - float(b) * beat;
                     const float lead = tone(local, note(root + 12 + steps[b % 8])) * pluck(local, 9.0f);
                     const float bass = tone(t, note(root - 12 + (b >= 8 ? 5 : 0))) * 0.5f;
                     const float edge =
                         std::min(1.0f, std::min(t, length - t) * 50.0f);  // no click at the seam
                     return (lead * 0.6f + bass * 0.4f) * edge;
                 });
}
}  // namespace

namespace sounds {
std::shared_ptr<AudioClip> bounce() {
    static auto c =
        synth("bounce", 0.18f, 0.8f, [](float t) { return tone(t, 220.0f - 300.0f * t) * pluck(t, 25.0f); });
    return c;
}
std::shared_ptr<AudioClip> jump() {
    static auto c =
        synth("jump", 0.15f, 0.6f, [](float t) { return tone(t, 400.0f + 2400.0f * t) * pluck(t, 18.0f); });
    return c;
}
std::shared_ptr<AudioClip> plateBreak() {
    static auto c = synth("break", 0.35f, 0.7f, [](float t) {
        return (noise(t) * 0.8f + tone(t, 90.0f) * 0.4f) * pluck(t, 12.0f);
    });
    return c;
}
std::shared_ptr<AudioClip> passThrough() {
    static auto c =
        synth("pass", 0.25f, 0.5f, [](float t) { return tone(t, 600.0f - 1200.0f * t) * pluck(t, 10.0f); });
    return c;
}
std::shared_ptr<AudioClip> ballBreak() {
    static auto c = synth("ballbreak", 0.5f, 0.8f,
                          [](float t) { return (noise(t) + tone(t, 60.0f) * 0.5f) * pluck(t, 7.0f); });
    return c;
}
std::shared_ptr<AudioClip> pickup() {
    static auto c = synth("pickup", 0.22f, 0.5f, [](float t) {
        return tone(t, t < 0.08f ? note(3) : note(10)) * pluck(t < 0.08f ? t : t - 0.08f, 14.0f);
    });
    return c;
}
std::shared_ptr<AudioClip> coin() {
    static auto c = synth("coin", 0.3f, 0.45f, [](float t) {
        return (tone(t, note(19)) + tone(t, note(26)) * 0.5f) * pluck(t, 11.0f);
    });
    return c;
}
std::shared_ptr<AudioClip> click() {
    static auto c = synth("click", 0.04f, 0.5f, [](float t) { return noise(t) * pluck(t, 120.0f); });
    return c;
}
std::shared_ptr<AudioClip> music(int i) {
    static std::shared_ptr<AudioClip> loops[3] = {makeMusic(0), makeMusic(1), makeMusic(2)};
    return loops[std::clamp(i, 0, 2)];
}

std::shared_ptr<AudioClip> skinBounce(const std::string& name, const BounceVoice& v) {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    auto& clip = clips[name];
    if (clip) return clip;
    clip = synth(name.c_str(), v.seconds, 0.8f, [v](float t) {
        const float bend = 1.0f + v.wobble * std::sin(kTau * v.wobbleHz * t);
        const float hz = std::max(20.0f, v.hz * (1.0f - v.drop * t)) * bend;
        float body = tone(t, hz);
        if (v.overtone > 0) body += tone(t, hz * v.overtone) * v.overtoneGain;
        body /= 1.0f + v.overtoneGain * (v.overtone > 0 ? 1.0f : 0.0f);
        return (body * (1.0f - v.grit) + noise(t) * v.grit) * pluck(t, v.decay);
    });
    return clip;
}
}  // namespace sounds
