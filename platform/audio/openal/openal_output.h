// platform/audio/openal/openal_output.h
// Plays audio sources on the default OpenAL device: one AL source per game source, one buffer per
// clip. When no device opens, create() says in one line that the game runs silent and returns
// null; whatever the audio libraries print while they look for a device is kept off the terminal.
//
// endFrame() runs once a frame and keeps every AL source in line with its game source: a source
// that can no longer be heard (disabled, hidden, or the sound switch off) falls silent, and a loop
// that wants to play and can be heard again plays again at once.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/audio_output.h"
#include "platform/core/ref.h"

class Log;

class OpenAlOutput final : public AudioOutput {
public:
    static std::unique_ptr<OpenAlOutput> create(Log& log);
    // A device that plays into memory, read back with render(): mono 16-bit at this rate. Null
    // when the library lacks loopback devices.
    static std::unique_ptr<OpenAlOutput> createLoopback(Log& log, int sampleRate);
    ~OpenAlOutput() override;

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void update(AudioSource& source) override;
    // Once a frame: silences what cannot be heard, restarts wanted loops that can, and releases
    // the AL sources of game sources that no longer exist.
    void endFrame() override;
    // Loopback devices only: mixes the next samples into out (mono).
    void render(int16_t* out, int samples);

private:
    OpenAlOutput() = default;
    unsigned sourceFor(AudioSource& s);
    unsigned bufferFor(const AudioSource& s);
    void start(AudioSource& s, unsigned source);

    void* m_device = nullptr;
    void* m_context = nullptr;
    void (*m_render)(void*, void*, int) = nullptr;  // alcRenderSamplesSOFT of a loopback device
    struct Voice {
        Ref<AudioSource> owner;
        unsigned source = 0;
    };
    std::unordered_map<const AudioSource*, Voice> m_voices;
    std::unordered_map<const void*, unsigned> m_buffers;
};
