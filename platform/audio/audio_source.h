// platform/audio/audio_source.h
// Plays one clip at a time with its own volume and pitch. Volume is kept in [0, 1], as a mixer
// would; pitch above 0. Headless, playing is recorded, not heard.
//
// A source is heard while it is enabled, active in the hierarchy and the World's sound switch is
// on. A one-shot asked to play while it cannot be heard is dropped; a loop keeps the wish and
// sounds the moment it can be heard again, so music switched off and on again plays on at once,
// and the music of a level started in silence comes in when the sound goes on.
#pragma once

#include <memory>

#include "platform/core/component.h"

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool enabled = true;  // a disabled source plays nothing
    bool loop = false;
    bool playOnAwake = false;

    [[nodiscard]] float volume() const { return m_volume; }
    void setVolume(float v);
    [[nodiscard]] float pitch() const { return m_pitch; }
    void setPitch(float p);

    // Plays the clip from its start, replacing whatever this source was playing.
    void play();
    void stop();
    [[nodiscard]] bool heard() const;        // enabled, active and the sound switch on
    [[nodiscard]] bool isPlaying() const;    // heard, and a loop or within its clip
    [[nodiscard]] bool wantsToPlay() const;  // a loop asked to play and not stopped since

    [[nodiscard]] int playCount() const { return m_playCount; }  // plays so far
    [[nodiscard]] const std::shared_ptr<AudioClip>& lastPlayed() const { return m_lastPlayed; }
    [[nodiscard]] float lastPlayedPitch() const { return m_lastPitch; }
    [[nodiscard]] float lastPlayedVolume() const { return m_lastVolume; }

    void onStart() override;

private:
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    int m_playCount = 0;
    std::shared_ptr<AudioClip> m_lastPlayed;
    float m_lastPitch = 1, m_lastVolume = 1;
    double m_playStarted = -1;  // game time of the last play; -1 once stopped
};
