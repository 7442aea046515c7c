// content/sounds.h
// Every sound of the game, synthesised in code at start-up (nothing is loaded from disk). Each call
// returns the same shared clip.
#pragma once

#include <memory>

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
// The bounce of ball skin i: skin 0 is bounce(); each further skin has its own pitch and body
// (i is clamped to 0..7).
std::shared_ptr<AudioClip> skinBounce(int i);
}  // namespace sounds
