// Stand-in until the synthesised sounds land: short silent clips.
#include "content/sounds.h"

#include "platform/audio/audio_clip.h"

namespace {
std::shared_ptr<AudioClip> silent(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(4410, 0);
    return c;
}
}  // namespace

namespace sounds {
std::shared_ptr<AudioClip> bounce() { static auto c = silent("bounce"); return c; }
std::shared_ptr<AudioClip> jump() { static auto c = silent("jump"); return c; }
std::shared_ptr<AudioClip> plateBreak() { static auto c = silent("break"); return c; }
std::shared_ptr<AudioClip> passThrough() { static auto c = silent("pass"); return c; }
std::shared_ptr<AudioClip> ballBreak() { static auto c = silent("ballbreak"); return c; }
std::shared_ptr<AudioClip> pickup() { static auto c = silent("pickup"); return c; }
std::shared_ptr<AudioClip> coin() { static auto c = silent("coin"); return c; }
std::shared_ptr<AudioClip> click() { static auto c = silent("click"); return c; }
std::shared_ptr<AudioClip> music(int) { static auto c = silent("music"); return c; }
}  // namespace sounds
