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
    // Once a frame, after the World's step: the app calls it so that an output can bring what it
    // plays in line with the sources (silence what can no longer be heard, let go of the gone).
    virtual void endFrame() {}
};
