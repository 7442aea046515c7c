// A replay's bytes: what is written reads back the same, and nothing else is read as a replay of
// this version: another version, a truncated or a damaged file are refused, never half read.
#include <gtest/gtest.h>

#include "launch/replay_record.h"

namespace {
// Sets every field that same() compares; a new field needs a value here and a comparison there, or
// its loss goes unnoticed. The input starts at frame 2, ahead of startFrame 90, so events from
// before the run must come back too.
ReplayRecord sample() {
    using K = InputEvent::Kind;
    ReplayRecord r;
    r.version = "1.2.3";
    // Above 2147483647, the top of a signed 32-bit int, so the upper half of the unsigned range is
    // covered.
    r.seed = 4000000000u;
    r.width = 540;
    r.height = 960;
    r.stored = {{"最高得分", 37}, {"当前金币", -5}};
    r.storedTexts = {{"上次周期领奖时间", "2026-12-24 10:00:00"}};
    // At this size neighbouring floats lie 128 apart, so the quarter second needs at least a
    // double to survive.
    r.clockStart = 1798106400.25;
    r.level = 12;
    r.daily = true;
    r.startFrame = 90;
    r.endFrame = 5000;
    r.ending = ReplayEnding::Crumble;
    r.score = 33;
    r.input = {
        {2, {{K::Press, {270, 480}}, {K::Move, {271.5f, 479.0625f}}}},
        {3, {{K::Release, {271.5f, 479.0625f}}}},
        {400, {{K::Move, {300.25f, 2}}}},                          // a drag's frame: one move alone
        {401, {{K::Move, {300.3f, 2.7f}}}},                        // ... between pixels
        {700, {{K::Move, {0.1f, -3.3f}}, {K::Press, {1e9f, 5}}}},  // off the 1/16 grid and out of range
        {701, {{K::ButtonDown, {}, InputButton::Jump}, {K::ButtonUp, {}, InputButton::Pause}}},
        {702, {}, 1080, 1920},                 // the window went full-screen
        {703, {{K::Move, {5, 5}}}, 540, 960},  // and back, under a drag
        {5000, {{K::Stick, {}, InputButton::Count, -0.75f}, {K::ButtonsUp, {}}}},
    };
    return r;
}

bool same(const ReplayRecord& a, const ReplayRecord& b) {
    // Equal lengths keep b.input[i] in range in the loop below.
    if (a.input.size() != b.input.size()) return false;
    for (size_t i = 0; i < a.input.size(); ++i)
        if (a.input[i].frame != b.input[i].frame || a.input[i].events != b.input[i].events ||
            a.input[i].width != b.input[i].width || a.input[i].height != b.input[i].height)
            return false;
    // clockStart must match exactly, with no tolerance. format is not compared; the tests check it
    // through the fault decodeReplay reports.
    return a.version == b.version && a.seed == b.seed && a.width == b.width && a.height == b.height &&
           a.stored == b.stored && a.storedTexts == b.storedTexts && a.clockStart == b.clockStart &&
           a.level == b.level && a.daily == b.daily && a.startFrame == b.startFrame &&
           a.endFrame == b.endFrame && a.ending == b.ending && a.score == b.score;
}
}  // namespace

TEST(ReplayRecord, ReadsBackExactlyWhatWasWritten) {
    const ReplayRecord r = sample();
    const ReplayRead read = decodeReplay(encodeReplay(r), "1.2.3");
    ASSERT_TRUE(read.record) << read.why;
    EXPECT_TRUE(same(*read.record, r));
    EXPECT_EQ(read.record->runFrames(), 4910u);
}

TEST(ReplayRecord, AnotherVersionOrFormatIsRefusedBeforeItsBodyIsRead) {
    ReplayRecord r = sample();
    ReplayRead read = decodeReplay(encodeReplay(r), "1.2.4");
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.fault, ReplayFault::OtherVersion);
    EXPECT_NE(read.why.find("1.2.3"), std::string::npos) << read.why;
    EXPECT_EQ(read.why.find('\n'), std::string::npos) << "one line";
    // The version now matches the reader's, so only the format number can cause this refusal. It
    // has to be checked before length or checksum, or the cut bytes would be reported as Damaged.
    r.format = ReplayRecord::kFormat + 1;
    std::string bytes = encodeReplay(r);
    bytes.resize(12);  // even cut short after its header, another format is told as such
    EXPECT_EQ(decodeReplay(bytes, "1.2.3").fault, ReplayFault::OtherVersion);
}

TEST(ReplayRecord, TruncatedOrChangedBytesAreRefusedAsDamaged) {
    const std::string bytes = encodeReplay(sample());
    // Starts at 4 because shorter input counts as NotAReplay, as "THR" shows below.
    for (size_t n = 4; n < bytes.size(); ++n) {
        const ReplayRead read = decodeReplay(std::string_view(bytes).substr(0, n), "1.2.3");
        EXPECT_EQ(read.fault, ReplayFault::Damaged) << "cut to " << n << " bytes";
        EXPECT_FALSE(read.why.empty());
    }
    for (size_t at = 10; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = char(changed[at] ^ 0x10);
        EXPECT_FALSE(decodeReplay(changed, "1.2.3").record) << "byte " << at << " changed";
    }
    EXPECT_FALSE(decodeReplay(bytes + "x", "1.2.3").record) << "bytes after the checksum";
    for (std::string_view other : {"", "THR", "PNG\x89 not a replay"})
        EXPECT_EQ(decodeReplay(other, "1.2.3").fault, ReplayFault::NotAReplay) << other;
}

TEST(ReplayRecord, Base64RoundTripsAnyBytesAndRefusesWhatItCannotHaveWritten) {
    // Lengths 0 to 3 cover each padding case: "a" ends in two =, "ab" in one, "abc" in none. The
    // last string spells out its length of 9, as its leading null byte would end a C string.
    for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                              std::string("\0\xff\x10 tower", 9)})
        EXPECT_EQ(fromBase64(toBase64(bytes)), bytes);
    EXPECT_EQ(toBase64("tower"), "dG93ZXI=");
    // In order: missing padding, a character outside the alphabet, = in the middle, = at the
    // front, and stray bits. HV== holds the byte 0x1D, but V leaves 0101 in the four unused bits,
    // where the encoder writes zeros: HQ==.
    for (const char* bad : {"dG93ZXI", "dG9*ZXI=", "dG=3ZXI=", "=G93ZXI=", "HV=="})
        EXPECT_FALSE(fromBase64(bad)) << bad;
}
