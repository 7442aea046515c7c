// What the player hears, read back from an OpenAL device that mixes into memory: a source that
// cannot be heard falls silent, music that can be heard again plays on within a frame, and effects
// follow the one sound switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal/openal_output.h"
#include "platform/audio/sound_switch.h"
#include "platform/core/world.h"

namespace {
constexpr int kRate = 22050;
constexpr int kBlock = 2048;  // samples mixed per look: a little under a tenth of a second

std::shared_ptr<AudioClip> tone(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = kRate;
    c->samples.resize(size_t(seconds * kRate));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = int16_t(12000 * std::sin(2 * 3.14159265 * 440 * double(i) / kRate));
    return c;
}

class HeardTest : public ::testing::Test {
protected:
    HeardTest() {
        auto made = OpenAlOutput::createLoopback(world.log(), kRate);
        if (!made) return;
        out = made.get();
        world.setService<AudioOutput>(std::move(made));
        music = &world.createObject("背景音乐").addComponent<AudioSource>();
        music->clip = tone(2.0f);
        music->loop = true;
        effect = &world.createObject("音效").addComponent<AudioSource>();
        effect->clip = tone(1.0f);
    }
    // One frame as the window runs it: the game's step, then the output brought in line.
    void frame() {
        world.step(1.0f / 60.0f);
        world.service<AudioOutput>()->endFrame();
    }
    // The loudest sample of the next block, after one block that lets a stop or start settle.
    int loudness() {
        std::vector<int16_t> buf(kBlock);
        out->render(buf.data(), kBlock);
        out->render(buf.data(), kBlock);
        int peak = 0;
        for (int16_t s : buf) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

public:
    World world;
    OpenAlOutput* out = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effect = nullptr;
    static constexpr int kAudible = 2000;  // the tone peaks near 12000
    static constexpr int kQuiet = 50;      // the mixer's dither, nothing more
};
}  // namespace

TEST_F(HeardTest, MusicSilencedAndAllowedAgainPlaysWithinAFrame) {
    if (!out) GTEST_SKIP() << "this OpenAL has no loopback device";
    struct Way {
        const char* name;
        std::function<void(HeardTest&, bool)> allow;
    };
    const Way ways[] = {
        {"the source's enabled flag", [](HeardTest& t, bool on) { t.music->enabled = on; }},
        {"the World's sound switch", [](HeardTest& t, bool on) { soundSwitchOf(t.world).set(on); }},
        {"hiding its object", [](HeardTest& t, bool on) { t.music->object().setActive(on); }},
    };
    for (const auto& way : ways) {
        music->play();
        frame();
        EXPECT_GT(loudness(), kAudible) << way.name << ": the music plays";
        way.allow(*this, false);
        frame();
        EXPECT_LT(loudness(), kQuiet) << way.name << ": off, nothing is heard";
        EXPECT_FALSE(music->isPlaying()) << way.name;
        way.allow(*this, true);
        frame();
        EXPECT_TRUE(music->isPlaying()) << way.name;
        EXPECT_GT(loudness(), kAudible) << way.name << ": on again, the music plays on in the same frame";
        music->stop();
    }
}

TEST_F(HeardTest, MusicStartedInSilenceComesInWhenTheSoundGoesOn) {
    if (!out) GTEST_SKIP() << "this OpenAL has no loopback device";
    soundSwitchOf(world).set(false);
    music->play();  // a level starts while the sound is off
    frame();
    EXPECT_LT(loudness(), kQuiet);
    soundSwitchOf(world).set(true);
    frame();
    EXPECT_GT(loudness(), kAudible);
}

TEST_F(HeardTest, EffectsFollowTheSoundSwitchAndAStoppedLoopStaysStopped) {
    if (!out) GTEST_SKIP() << "this OpenAL has no loopback device";
    soundSwitchOf(world).set(false);
    effect->play();
    frame();
    EXPECT_LT(loudness(), kQuiet) << "an effect asked for while the sound is off is not heard";
    EXPECT_EQ(effect->playCount(), 0);
    soundSwitchOf(world).set(true);
    frame();
    EXPECT_LT(loudness(), kQuiet) << "nor does it come late: a one-shot belongs to its moment";
    effect->play();
    frame();
    EXPECT_GT(loudness(), kAudible);

    music->play();
    music->stop();
    soundSwitchOf(world).set(false);
    frame();
    soundSwitchOf(world).set(true);
    frame();
    EXPECT_FALSE(music->isPlaying()) << "the switch brings back only music that was meant to play";
}

// Without a sound device the player reads one line, and none of what OpenAL and the sound systems
// under it print while they look for one.
TEST(SilentAudio, NoDeviceIsOneLineAndNothingElse) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log log;
    auto out = OpenAlOutput::create(log);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const std::string noise = ::testing::internal::GetCapturedStderr();
    if (out) GTEST_SKIP() << "a sound device opened on this machine";
    EXPECT_EQ(printed, "audio: no sound device opened; the game runs silent\n");
    EXPECT_EQ(noise, "");
    EXPECT_TRUE(log.contains("audio: no sound device opened; the game runs silent"));
}
