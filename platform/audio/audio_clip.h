// platform/audio/audio_clip.h
// A sound: mono 16-bit samples at a sample rate, generated in code at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    [[nodiscard]] float length() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0;
    }
    void* m_buffer = nullptr;  // the audio backend's buffer, once uploaded
};
