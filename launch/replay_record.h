// launch/replay_record.h
// A recorded run: what the launch it came from started with, the input of every game frame that
// changed it (and the screen's size where a window was resized or made full-screen), and how the
// run ended. A run's frames depend on more than the run itself (the clock
// the oscillating plates follow, the physics step's phase, the debris of the run before, the random
// numbers drawn in the menu), so a record carries its launch from the first frame: played again,
// the same launch takes the same frames up to the run and through it.
//
// Encoded as bytes: a magic word, the format number and the game's version first, so a record of
// another version is told apart before anything else is read; then varints, frames as gaps and
// positions as deltas (in 1/16 pixel, or in float bits between them), so that a three-minute run
// takes a few kilobytes; a checksum last, so that a damaged or truncated file is refused rather
// than played wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/input.h"

// How a run ended, as the record keeps it.
enum class ReplayEnding : uint8_t { Won, Trap, Crumble, Hazard, Failed };
[[nodiscard]] const char* endingName(ReplayEnding e);

struct ReplayFrame {
    uint32_t frame = 0;              // the game frame (counted from the launch's first, 1) ...
    std::vector<InputEvent> events;  // ... and the input events its input phase applied
    int width = 0, height = 0;       // the screen's size from this frame on, when it changed (else 0)
};

struct ReplayRecord {
    static constexpr uint32_t kFormat = 1;  // the layout's number, raised when it changes

    std::string version;                              // the game's version that made it
    uint32_t format = kFormat;                        // the layout's number
    uint32_t seed = 1;                                // the launch's random seed
    int width = 0, height = 0;                        // the screen in pixels
    std::vector<std::pair<std::string, int>> stored;  // stored progress at the launch, non-zero only
    std::vector<std::pair<std::string, std::string>> storedTexts;  // likewise, its texts, non-empty only
    double clockStart = 0;    // the local clock at the launch's first frame, local seconds since 1970
    int level = 0;            // 1-based level of the run
    bool daily = false;       // the run was the tower of the day
    uint32_t startFrame = 0;  // the frame the run started in
    uint32_t endFrame = 0;    // the frame it ended in
    ReplayEnding ending = ReplayEnding::Failed;
    int score = 0;                   // the run's best score
    std::vector<ReplayFrame> input;  // frames with input, in order, none after endFrame

    [[nodiscard]] uint32_t runFrames() const { return endFrame - startFrame; }
};

// Why bytes could not be read as a record.
enum class ReplayFault { None, NotAReplay, OtherVersion, Damaged };

struct ReplayRead {
    std::optional<ReplayRecord> record;
    ReplayFault fault = ReplayFault::None;
    std::string why;  // one line for the player when a fault
};

[[nodiscard]] std::string encodeReplay(const ReplayRecord& r);
// Reads bytes as a record of this version of the game (and this format); anything else is
// refused with its fault and one line.
[[nodiscard]] ReplayRead decodeReplay(std::string_view bytes, std::string_view version);

// Text form for the settings store, which keeps strings: base64.
[[nodiscard]] std::string toBase64(std::string_view bytes);
[[nodiscard]] std::optional<std::string> fromBase64(std::string_view text);
