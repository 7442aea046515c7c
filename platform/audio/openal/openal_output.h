// platform/audio/openal/openal_output.h
// Plays audio sources on the default OpenAL device: one AL source per game source, one buffer per
// clip. When no device opens, create() returns null and the game plays silently.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/audio_output.h"
#include "platform/core/ref.h"

class Log;

class OpenAlOutput final : public AudioOutput {
public:
    static std::unique_ptr<OpenAlOutput> create(Log& log);
    ~OpenAlOutput() override;

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void update(AudioSource& source) override;
    // Releases the AL sources of game sources that no longer exist.
    void collect();

private:
    OpenAlOutput() = default;
    unsigned sourceFor(AudioSource& s);

    void* m_device = nullptr;
    void* m_context = nullptr;
    struct Voice {
        Ref<AudioSource> owner;
        unsigned source = 0;
    };
    std::unordered_map<const AudioSource*, Voice> m_voices;
    std::unordered_map<const void*, unsigned> m_buffers;
};
