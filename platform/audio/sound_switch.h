// platform/audio/sound_switch.h
// The player's one sound switch for a whole World: while it is off nothing is heard, music or
// effect. It outlives the scenes (a rebuilt scene finds it as it was left), so a World has exactly
// one, made on first use.
#pragma once

class World;

class SoundSwitch {
public:
    [[nodiscard]] bool on() const { return m_on; }
    void set(bool on) { m_on = on; }

private:
    bool m_on = true;  // sound is heard
};

// The World's switch, installed on first use (on).
SoundSwitch& soundSwitchOf(World& w);
