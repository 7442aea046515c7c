// platform/audio/audio_clip.h
// A sound: mono 16-bit samples at a sample rate, generated in code. A clip may be made on first
// use: a launch that never plays it (headless, or silent) never pays for its samples.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;          // the sound; empty until made when `make` is set
    std::function<void(AudioClip&)> make;  // fills `samples` the first time they are needed
    float seconds = 0;                     // the length a clip made on first use will have

    // The samples, made now if they are made on first use.
    const std::vector<int16_t>& pcm() {
        if (make) std::exchange(make, nullptr)(*this);
        return samples;
    }
    [[nodiscard]] float length() const {
        if (make) return seconds;
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0;
    }
    void* m_buffer = nullptr;  // the audio backend's buffer, once uploaded
};
