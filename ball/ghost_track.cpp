// The ghost's track and its stored text. The text is "1;score;milliseconds;heights": the leading
// version lets a later game refuse a track it would read wrongly. Each height is its change from
// the previous one (the first from 0), folded so small falls stay small (0, -1, 1, -2 … as 0, 1,
// 2, 3 …), in 5-bit groups, low group first: a group that ends the number is one of 32 characters,
// a group that more groups follow is one of 32 others. A ball at rest costs one character a sample.
#include "ball/ghost_track.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
constexpr char kVersion[] = "1";
constexpr std::string_view kLast = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";  // a number's final group
constexpr std::string_view kMore = "ghijklmnopqrstuvwxyz0123456789-_";  // a group with more to come
constexpr int64_t kHeightLimit = 500'000'000;  // steps either side of 0: far beyond any tower
constexpr int kMaxGroups = 7;                  // 5-bit groups of the widest number
constexpr double kSampleSlack = 1e-6;          // run seconds a frame's clock may fall short of a sample

[[nodiscard]] int32_t quantise(float height) {
    const double steps = std::round(double(height) / double(幽灵轨迹::kHeightStep));
    return int32_t(std::clamp(steps, double(-kHeightLimit), double(kHeightLimit)));
}

void put(std::string& out, int64_t change) {
    uint64_t v = change < 0 ? (uint64_t(-change) << 1) - 1 : uint64_t(change) << 1;
    while (v >= 32) {
        out += kMore[v & 31];
        v >>= 5;
    }
    out += kLast[v];
}

// The next number of `text` from `at`, moving `at` past it; nothing when the text breaks off or
// holds a character of neither set.
[[nodiscard]] std::optional<int64_t> take(std::string_view text, size_t& at) {
    uint64_t v = 0;
    for (int group = 0; group < kMaxGroups && at < text.size(); ++group) {
        const char c = text[at++];
        const size_t last = kLast.find(c), more = kMore.find(c);
        if (last == std::string_view::npos && more == std::string_view::npos) return {};
        v |= uint64_t(last != std::string_view::npos ? last : more) << (5 * group);
        if (last != std::string_view::npos) return (v & 1) ? -int64_t((v + 1) >> 1) : int64_t(v >> 1);
    }
    return {};
}

[[nodiscard]] std::optional<int> number(std::string_view field) {
    int v = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return {};
    return v;
}

// The four ';'-separated fields of a stored track, or nothing.
[[nodiscard]] std::optional<std::vector<std::string_view>> fields(std::string_view text) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at; (at = text.find(';', from)) != std::string_view::npos && out.size() < 3; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    if (out.size() != 4) return {};
    return out;
}
}  // namespace

void 幽灵轨迹::记录(double 运行秒, float 高度) {
    while (int(m_高度.size()) < kMaxSamples &&
           double(m_高度.size()) * kSampleSeconds <= 运行秒 + kSampleSlack)
        m_高度.push_back(quantise(高度));
}

float 幽灵轨迹::高度于(double 运行秒) const {
    if (m_高度.empty()) return 0;
    const double at = std::max(运行秒 / kSampleSeconds, 0.0);
    const size_t i = size_t(at);
    if (i + 1 >= m_高度.size()) return float(m_高度.back()) * kHeightStep;
    const double share = at - double(i);
    return float((double(m_高度[i]) * (1 - share) + double(m_高度[i + 1]) * share) * double(kHeightStep));
}

double 幽灵轨迹::终点秒() const {
    return m_高度.empty() ? 0 : double(m_高度.size() - 1) * kSampleSeconds;
}

bool 幽灵轨迹::优于(const 幽灵轨迹& 其他) const {
    if (m_得分 != 其他.m_得分) return m_得分 > 其他.m_得分;
    return m_时长毫秒 < 其他.m_时长毫秒;
}

std::string 幽灵轨迹::编码() const {
    std::string out =
        std::string(kVersion) + ";" + std::to_string(m_得分) + ";" + std::to_string(m_时长毫秒) + ";";
    out.reserve(out.size() + m_高度.size() * 2);
    int64_t previous = 0;
    for (const int32_t h : m_高度) {
        put(out, int64_t(h) - previous);
        previous = h;
    }
    return out;
}

std::optional<幽灵轨迹> 幽灵轨迹::解码(const std::string& 文本) {
    const auto parts = fields(文本);
    if (!parts || (*parts)[0] != kVersion) return {};
    const auto score = number((*parts)[1]), length = number((*parts)[2]);
    if (!score || !length || *length < 0) return {};
    幽灵轨迹 track;
    track.m_得分 = *score;
    track.m_时长毫秒 = *length;
    const std::string_view body = (*parts)[3];
    int64_t height = 0;
    for (size_t at = 0; at < body.size();) {
        const auto change = take(body, at);
        if (!change || int(track.m_高度.size()) >= kMaxSamples) return {};
        height += *change;
        if (height < -kHeightLimit || height > kHeightLimit) return {};
        track.m_高度.push_back(int32_t(height));
    }
    return track;
}
