// platform/audio/audio_output.h
// Where sources are heard: the OpenAL device in the window, nothing headless. A World without this
// service plays silently.
#pragma once

class AudioSource;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void update(AudioSource& source) = 0;  // volume or pitch changed
};
