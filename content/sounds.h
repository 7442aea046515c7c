// content/sounds.h
// Every sound of the game, synthesised in code at start-up (nothing is loaded from disk). Each call
// returns the same shared clip.
#pragma once

#include <memory>
#include <string>

class AudioClip;

namespace sounds {
std::shared_ptr<AudioClip> bounce();       // the ball lands on a plate
std::shared_ptr<AudioClip> jump();         // a tap
std::shared_ptr<AudioClip> plateBreak();   // a plate crumbles
std::shared_ptr<AudioClip> passThrough();  // the ball falls through a breaking plate
std::shared_ptr<AudioClip> ballBreak();    // the ball shatters
std::shared_ptr<AudioClip> pickup();       // a gem is collected
std::shared_ptr<AudioClip> coin();         // coins are paid
std::shared_ptr<AudioClip> click();        // a UI control
std::shared_ptr<AudioClip> music(int i);   // background loop i (0 to 2)
// How a skin sounds when it lands: a tone that falls in pitch, an inharmonic overtone for hard
// shells, noise for grit, a wobble for soft things.
struct BounceVoice {
    float hz;            // starting pitch
    float drop;          // share of the pitch lost per second
    float decay;         // how fast it dies away, per second
    float grit;          // share of noise, 0..1
    float overtone;      // ratio of the overtone's pitch to the tone's; 0 for none
    float overtoneGain;  // its loudness against the tone
    float wobbleHz;      // vibrato rate; 0 for none
    float wobble;        // vibrato depth, share of the pitch
    float seconds;       // length of the clip
};
// The bounce of one skin, made once per name.
std::shared_ptr<AudioClip> skinBounce(const std::string& name, const BounceVoice& voice);
}  // namespace sounds
