/*
 * Records what a source last played and passes each play, stop and volume or pitch change to the
 * World's audio output, if it has one. Whether a source is playing is worked out from that record
 * and game time, without asking the output.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_switch.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void AudioSource::setVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    if (auto* out = world().service<AudioOutput>()) out->update(*this);
}

void AudioSource::setPitch(float p) {
    // Kept above zero because isPlaying divides by it.
    m_pitch = std::max(p, 0.0001f);
    if (auto* out = world().service<AudioOutput>()) out->update(*this);
}

void AudioSource::onStart() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    const bool now = heard();
    // A one-shot dropped here leaves the record of the previous play untouched.
    if (!now && !loop) return;
    m_lastPlayed = clip;
    m_lastPitch = m_pitch;
    m_lastVolume = m_volume;
    m_playStarted = time().timeExact();
    if (now) ++m_playCount;
    // A loop that cannot be heard yet is handed over all the same: the output starts it once it can.
    if (auto* out = world().service<AudioOutput>()) out->play(*this);
}

bool AudioSource::heard() const {
    if (!enabled || !isActive()) return false;
    const auto* sound = world().service<SoundSwitch>();
    // A World without a sound switch counts as switched on.
    return !sound || sound->on();
}

bool AudioSource::wantsToPlay() const {
    return loop && m_playStarted >= 0 && m_lastPlayed;
}

void AudioSource::stop() {
    // A negative start makes isPlaying and wantsToPlay false; lastPlayed still returns the clip.
    m_playStarted = -1;
    if (auto* out = world().service<AudioOutput>()) out->stop(*this);
}

bool AudioSource::isPlaying() const {
    if (m_playStarted < 0 || !m_lastPlayed || !heard()) return false;
    if (loop) return true;
    // A 1 s clip at pitch 2 counts as playing for 0.5 s.
    return time().timeExact() - m_playStarted < double(m_lastPlayed->length()) / double(m_pitch);
}
