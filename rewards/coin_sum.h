// rewards/coin_sum.h
// Coin arithmetic that cannot wrap: a balance near the 32-bit limit stays at the limit instead of
// turning negative (a wrapped balance would lock the shop and store a debt).
#pragma once

#include <cstdint>
#include <limits>

[[nodiscard]] inline int 金币相加(int 余额, int 金币数) {
    const int64_t sum = int64_t(余额) + int64_t(金币数);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}
