/*
 * Turns play, stop and update calls into OpenAL commands on the context that create() or
 * createLoopback() made current. play() gets its voice from sourceFor() and, when the source is
 * heard, goes through start() and bufferFor() for the samples. endFrame() later reconciles the
 * voices with their owners. Voices are keyed by address, so the Ref beside each tells a living
 * owner from a dead one; a clip's samples are uploaded once and stay until destruction.
 */
#include "platform/audio/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>  // loopback devices, for tests that listen to the mix
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {
constexpr const char* kSilentLine = "audio: no sound device opened; the game runs silent";

// While it lives, the process's standard error goes nowhere. OpenAL and the sound systems under it
// (ALSA, PulseAudio, JACK) print their own complaints while they look for a device; the player
// gets our one line instead.
class QuietStandardError {
public:
    // Flushing first sends text already buffered to the real stream. The duplicate is what the
    // destructor restores; if it cannot be made, nothing is redirected, since there would be no
    // way back.
    QuietStandardError() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        // Text still buffered must leave while the descriptor points at /dev/null, or it would
        // surface after the restore.
        std::fflush(stderr);
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

void sayRunningSilent(Log& log) {
    log.info(kSilentLine);
    std::printf("%s\n", kSilentLine);
}
}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::create(Log& log) {
    // The library reads its log level once, when it first starts; unless the player asked for
    // its messages, it keeps them to itself.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // This scope ends before anything is logged, so standard error is back by the time
        // sayRunningSilent() runs.
        QuietStandardError quiet;
        device = alcOpenDevice(nullptr);
        if (device) context = alcCreateContext(device, nullptr);
        if (context && !alcMakeContextCurrent(context)) {
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device && !context) {
            alcCloseDevice(device);
            device = nullptr;
        }
    }
    if (!device) {
        sayRunningSilent(log);
        return nullptr;
    }
    auto out = std::unique_ptr<OpenAlOutput>(new OpenAlOutput());
    out->m_device = device;
    out->m_context = context;
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::createLoopback(Log& log, int sampleRate) {
#ifdef __EMSCRIPTEN__
    (void)sampleRate;
    log.info("audio: no loopback device in a browser");
    return nullptr;
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        log.info("audio: no loopback device");
        return nullptr;
    }
    // Key and value pairs, closed by a zero. With mono shorts one frame is one int16_t, so
    // render() can pass its sample count as the frame count: at 48000 Hz, 480 samples are 10 ms.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log.info("audio: the loopback device did not start");
        return nullptr;
    }
    auto out = std::unique_ptr<OpenAlOutput>(new OpenAlOutput());
    out->m_device = device;
    out->m_context = context;
    out->m_render = reinterpret_cast<void (*)(void*, void*, int)>(render);
    return out;
#endif
}

OpenAlOutput::~OpenAlOutput() {
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to one,
    // and both need the context current.
    for (auto& [k, v] : m_voices) alDeleteSources(1, &v.source);
    for (auto& [k, b] : m_buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (m_context) alcDestroyContext(static_cast<ALCcontext*>(m_context));
    if (m_device) alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

void OpenAlOutput::render(int16_t* out, int samples) {
    if (m_render) m_render(m_device, out, samples);
}

unsigned OpenAlOutput::sourceFor(AudioSource& s) {
    auto it = m_voices.find(&s);
    // An entry at this address may be left from a destroyed source whose storage was reused. Its
    // Ref then no longer yields &s, and the old AL source is replaced by a fresh one.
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

unsigned OpenAlOutput::bufferFor(const AudioSource& s) {
    AudioClip& clip = *s.lastPlayed();
    // A clip seen for the first time gets a zero here, meaning not uploaded yet; the reference
    // lets alGenBuffers write the new id straight into the map.
    unsigned& buffer = m_buffers[&clip];
    if (!buffer) {
        alGenBuffers(1, &buffer);
        const auto& pcm = clip.pcm();
        // The size is in bytes, two per sample: 1000 samples give 2000.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * 2), clip.sampleRate);
    }
    return buffer;
}

void OpenAlOutput::start(AudioSource& s, unsigned src) {
    // OpenAL rejects a buffer change on a playing source, so the stop must come first.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, ALint(bufferFor(s)));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // Relative to the listener, with the position left at its default origin, so distance does not
    // weaken the sound.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(src, AL_GAIN, s.volume());
    alSourcef(src, AL_PITCH, s.pitch());
    alSourcePlay(src);
}

void OpenAlOutput::play(AudioSource& s) {
    if (!s.lastPlayed() || s.lastPlayed()->pcm().empty()) return;
    const unsigned src = sourceFor(s);
    if (s.heard()) {
        start(s, src);
    } else {
        alSourceStop(src);  // a loop waiting to be heard: endFrame() starts it
    }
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

void OpenAlOutput::endFrame() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        AudioSource* s = it->second.owner.get();
        if (!s) {
            alDeleteSources(1, &it->second.source);
            // erase() returns the next entry, so the loop must skip its own increment.
            it = m_voices.erase(it);
            continue;
        }
        const unsigned src = it->second.source;
        ALint state = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        const bool heard = s->heard();
        if (!heard && state == AL_PLAYING) alSourceStop(src);
        // A voice stopped above lost its position, so start() plays the clip from its beginning.
        if (heard && state != AL_PLAYING && s->wantsToPlay() && !s->lastPlayed()->pcm().empty())
            start(*s, src);
        ++it;
    }
}
