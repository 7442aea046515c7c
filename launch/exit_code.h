// launch/exit_code.h
// What the process tells its caller when it ends.
#pragma once

enum class ExitCode : int {
    Ok = 0,              // the launch did what it was asked
    Failed = 1,          // it ran but could not finish what was asked (a screenshot not written)
    BadCommandLine = 2,  // a flag or a value was refused; one line and the usage said why
};

[[nodiscard]] constexpr int toProcessCode(ExitCode c) {
    return static_cast<int>(c);
}
