#include "platform/audio/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

std::unique_ptr<OpenAlOutput> OpenAlOutput::create(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log.info("audio: no sound device; playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log.info("audio: the sound device did not start; playing silently");
        return nullptr;
    }
    auto out = std::unique_ptr<OpenAlOutput>(new OpenAlOutput());
    out->m_device = device;
    out->m_context = context;
    return out;
}

OpenAlOutput::~OpenAlOutput() {
    for (auto& [k, v] : m_voices) alDeleteSources(1, &v.source);
    for (auto& [k, b] : m_buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (m_context) alcDestroyContext(static_cast<ALCcontext*>(m_context));
    if (m_device) alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned OpenAlOutput::sourceFor(AudioSource& s) {
    auto it = m_voices.find(&s);
    if (it != m_voices.end() && it->second.owner.get() == &s) return it->second.source;
    if (it != m_voices.end()) {
        alDeleteSources(1, &it->second.source);
        m_voices.erase(it);
    }
    unsigned id = 0;
    alGenSources(1, &id);
    m_voices[&s] = {Ref<AudioSource>(&s), id};
    return id;
}

void OpenAlOutput::play(AudioSource& s) {
    if (!s.clip || s.clip->samples.empty()) return;
    unsigned& buffer = m_buffers[s.clip.get()];
    if (!buffer) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, s.clip->samples.data(), ALsizei(s.clip->samples.size() * 2),
                     s.clip->sampleRate);
    }
    const unsigned src = sourceFor(s);
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, ALint(buffer));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(src, AL_GAIN, s.volume());
    alSourcef(src, AL_PITCH, s.pitch());
    alSourcePlay(src);
}

void OpenAlOutput::stop(AudioSource& s) {
    auto it = m_voices.find(&s);
    if (it != m_voices.end()) alSourceStop(it->second.source);
}

void OpenAlOutput::update(AudioSource& s) {
    auto it = m_voices.find(&s);
    if (it == m_voices.end()) return;
    alSourcef(it->second.source, AL_GAIN, s.volume());
    alSourcef(it->second.source, AL_PITCH, s.pitch());
}

void OpenAlOutput::collect() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        AudioSource* s = it->second.owner.get();
        if (!s || !s->enabled || !s->isActive()) {
            // A disabled or hidden source falls silent, as the game expects of the music switch.
            alSourceStop(it->second.source);
        }
        if (!s) {
            alDeleteSources(1, &it->second.source);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}
