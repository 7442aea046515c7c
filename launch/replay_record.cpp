/*
 * Turns a ReplayRecord into bytes and back, and any bytes into base64 text and back. encodeReplay
 * writes the header, the body and a checksum through a Writer; decodeReplay reads the same parts
 * in the same order through a Reader, so a change of layout has to be made on both sides. Frame
 * numbers and positions are kept as differences from the ones before, so both sides carry the last
 * frame number and a Pointer through the input, and a frame can't be read without those before it.
 * The decoder hands out a record only once the checksum has agreed.
 */
#include "launch/replay_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {
constexpr std::string_view kMagic = "THRP";
constexpr float kQuantum = 16.0f;        // positions are kept in 1/16 pixel when they fall on one
// In pixels this is 1048576. A float holds each whole number up to 2^24 exactly, so a coordinate
// below it survives the way to an integer and back.
constexpr float kLargest = 1 << 24;      // quanta beyond this are kept whole
constexpr uint8_t kBitPosition = 0x80;   // the event's position follows as float-bit deltas
constexpr size_t kMostEvents = 1 << 16;  // per frame; more is a damaged record
constexpr size_t kMostStored = 4096;

// The bytes are taken as unsigned char, so the sum doesn't depend on whether char is signed, and
// the product is meant to wrap at 32 bits.
uint32_t checksum(std::string_view bytes) {  // FNV-1a
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

class Writer {
public:
    void bytes(std::string_view b) { m_out += b; }
    void byte(uint8_t b) { m_out.push_back(char(b)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and anything below 128 takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(uint8_t(v | 0x80));
            v >>= 7;
        }
        byte(uint8_t(v));
    }
    // Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3, and -64 to 63 fit in one byte.
    void signedVarint(int64_t v) { varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    void text(std::string_view s) {
        varint(s.size());
        bytes(s);
    }
    // Shifting the bits out lowest byte first keeps the layout the same whatever the machine's
    // byte order: 1.0 is written 00 00 80 3F.
    void real(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int i = 0; i < 4; ++i) byte(uint8_t(u >> (8 * i)));
    }
    // The local clock needs the full double: at 2^30 seconds and more a float would step by 128
    // seconds.
    void exact(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i) byte(uint8_t(u >> (8 * i)));
    }
    std::string& out() { return m_out; }

private:
    std::string m_out;
};

// Reads what the writer wrote; any read past the end or out of range marks the reader failed, and
// every read after that yields zeros, so a decoder checks once at the end of each part.
class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}
    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] size_t at() const { return m_at; }
    [[nodiscard]] bool atEnd() const { return m_at == m_in.size(); }
    [[nodiscard]] size_t left() const { return m_in.size() - m_at; }
    void fail() { m_ok = false; }
    // The length is compared with what is left rather than added to m_at, so a huge n can't
    // overflow past the test. The view points into the caller's buffer and is good only as long as
    // that is; a failed read leaves m_at where it was.
    std::string_view bytes(size_t n) {
        if (!m_ok || n > m_in.size() - m_at) return fail(), std::string_view{};
        const auto b = m_in.substr(m_at, n);
        m_at += n;
        return b;
    }
    uint8_t byte() {
        const auto b = bytes(1);
        return b.empty() ? 0 : uint8_t(b[0]);
    }
    // Ten bytes hold 64 bits, so a tenth byte that still asks for more is a failure. When the
    // input ends halfway, byte() gives 0 and the bits gathered so far come back, so the value
    // means nothing until ok() is checked.
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64 && m_ok; shift += 7) {
            const uint8_t b = byte();
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail();
        return 0;
    }
    // The range is tested on all 64 bits before narrowing. A failure gives 0, so a list resized by
    // the result stays empty.
    uint32_t small(uint64_t most) {
        const uint64_t v = varint();
        if (v > most) fail();
        return m_ok ? uint32_t(v) : 0;
    }
    // Undoes the folding of the sign: 3 gives 1 ^ -1, which is -2.
    int64_t signedVarint() {
        const uint64_t v = varint();
        return int64_t(v >> 1) ^ -int64_t(v & 1);
    }
    // The length may be 1 MiB at most, and bytes() also holds it to what is left, so a damaged
    // length allocates nothing.
    std::string text() { return std::string(bytes(small(1 << 20))); }
    float real() {
        const auto b = bytes(4);
        if (b.size() != 4) return 0;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(b[size_t(i)])) << (8 * i);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }

    double exact() {
        const auto b = bytes(8);
        if (b.size() != 8) return 0;
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(b[size_t(i)])) << (8 * i);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }

private:
    std::string_view m_in;
    size_t m_at = 0;
    bool m_ok = true;
};

// Writer and reader both ask this whether a position follows the head byte, so a kind that gains
// or loses one changes the layout.
bool hasPosition(InputEvent::Kind k) {
    return k == InputEvent::Kind::Press || k == InputEvent::Kind::Move || k == InputEvent::Kind::Release;
}

// A coordinate in quanta when it is exactly a whole number of them (a mouse's pixels always are).
std::optional<int64_t> quanta(float v) {
    // Multiplying by 16 costs no precision, so the test is exact: 100.5 gives 1608 and is on the
    // grid, 0.3 gives about 4.8 and is not. Infinities and NaN are never on it.
    const float q = v * kQuantum;
    if (!std::isfinite(q) || std::abs(q) >= kLargest || q != std::floor(q)) return std::nullopt;
    return int64_t(q);
}

// Where the last position left the pointer, in both codings: in quanta (the last position on the
// grid) and as float bits. Writer and reader follow it alike.
struct Pointer {
    int64_t quanta[2] = {0, 0};
    uint32_t bits[2] = {0, 0};
    // The bits follow each position, the quanta only an axis that is on the grid. After (100,
    // 50.3) the x quanta are 1600 while the y quanta still hold the last y that was on it.
    void saw(Vec2 p) {
        for (int i = 0; i < 2; ++i) {
            std::memcpy(&bits[i], &p[i], 4);
            // The leading :: is needed because the member array hides the function of the same
            // name.
            if (const auto q = ::quanta(p[i])) quanta[i] = *q;
        }
    }
};

// One flag covers both axes, so a single coordinate between quanta sends the whole position to
// float bits.
bool onGrid(Vec2 p) {
    return quanta(p.x) && quanta(p.y);
}

// A position as deltas from the last: in quanta on the grid, else in float bits (a finger's and the
// autoplayer's positions fall between pixels; moving a little, their bits change in the low bytes).
void writePosition(Writer& w, Vec2 p, bool grid, Pointer& last) {
    for (int i = 0; i < 2; ++i) {
        if (grid) {
            // The caller passes grid only as onGrid(p) gave it, so the optional holds a value
            // here. A move from x = 100 to 101.5 is 1624 - 1600 = 24, one byte.
            w.signedVarint(*quanta(p[i]) - last.quanta[i]);
        } else {
            uint32_t bits;
            std::memcpy(&bits, &p[i], 4);
            // Both patterns are widened first, since their difference can need 33 bits with its
            // sign.
            w.signedVarint(int64_t(bits) - int64_t(last.bits[i]));
        }
    }
    last.saw(p);
}

Vec2 readPosition(Reader& r, bool grid, Pointer& last) {
    Vec2 p{0, 0};
    for (int i = 0; i < 2; ++i) {
        const int64_t delta = r.signedVarint();
        if (grid) {
            // No two coordinates on the grid lie so far apart.
            if (delta <= -2 * int64_t(kLargest) || delta >= 2 * int64_t(kLargest)) return r.fail(), p;
            const int64_t at = last.quanta[i] + delta;
            if (at <= -int64_t(kLargest) || at >= int64_t(kLargest)) return r.fail(), p;
            p[i] = float(at) / kQuantum;
        } else {
            // Two 32-bit patterns never differ by 2^32 or more. Testing the delta before adding it
            // also keeps a damaged one from overflowing the sum.
            if (delta <= -(int64_t(1) << 32) || delta >= (int64_t(1) << 32)) return r.fail(), p;
            const int64_t at = int64_t(last.bits[i]) + delta;
            if (at < 0 || at > int64_t(UINT32_MAX)) return r.fail(), p;
            const auto bits = uint32_t(at);
            std::memcpy(&p[i], &bits, 4);
        }
    }
    if (grid != onGrid(p)) r.fail();  // each position has one coding
    last.saw(p);
    return p;
}

void writeEvent(Writer& w, const InputEvent& e, Pointer& last) {
    const auto head = uint8_t(e.kind);
    if (!hasPosition(e.kind)) {
        w.byte(head);
        if (e.kind == InputEvent::Kind::ButtonDown || e.kind == InputEvent::Kind::ButtonUp)
            w.byte(uint8_t(e.button));
        if (e.kind == InputEvent::Kind::Stick) w.real(e.lean);
        return;
    }
    // The kind takes the low seven bits of the head byte, which leaves the top one free to tell
    // the coding of the position.
    const bool grid = onGrid(e.position);
    w.byte(grid ? head : head | kBitPosition);
    writePosition(w, e.position, grid, last);
}

InputEvent readEvent(Reader& r, Pointer& last) {
    const uint8_t head = r.byte();
    InputEvent e;
    // Stick has to stay the last kind: one placed after it would be refused here.
    if ((head & 0x7f) > uint8_t(InputEvent::Kind::Stick)) r.fail();
    e.kind = InputEvent::Kind(head & 0x7f);
    if (!hasPosition(e.kind)) {
        if (head & kBitPosition) r.fail();
        // The button was written as a plain byte and is read as a varint; the two agree for
        // numbers below 128.
        if (e.kind == InputEvent::Kind::ButtonDown || e.kind == InputEvent::Kind::ButtonUp)
            e.button = InputButton(r.small(uint64_t(InputButton::Count) - 1));
        if (e.kind == InputEvent::Kind::Stick) {
            e.lean = r.real();
            // Written as a negation so that NaN, for which each comparison is false, is refused
            // too.
            if (!(std::abs(e.lean) <= 1.0f)) r.fail();
        }
        return e;
    }
    e.position = readPosition(r, !(head & kBitPosition), last);
    return e;
}

// A frame opens with its gap from the last one, shifted past two flags: the frame is one move
// alone (the most common frame of a drag: its position follows at once), and then that move's
// position is in float bits; otherwise the second flag says the screen's new size follows.
constexpr uint64_t kLoneMove = 1, kLoneMoveBits = 2, kResized = 2;

void writeFrame(Writer& w, const ReplayFrame& f, uint32_t gap, Pointer& last) {
    // With a gap of 1, a lone move opens with 5 on the grid and 7 in float bits; a resized frame
    // opens with 6 and any other with 4.
    const uint64_t opening = uint64_t(gap) << 2;
    const bool resized = f.width > 0;
    // A resized frame can't take the short form even with a single move, because kLoneMoveBits and
    // kResized are the same bit. The short form leaves out both the event count and the head byte.
    if (!resized && f.events.size() == 1 && f.events[0].kind == InputEvent::Kind::Move) {
        const bool grid = onGrid(f.events[0].position);
        w.varint(opening | kLoneMove | (grid ? 0 : kLoneMoveBits));
        writePosition(w, f.events[0].position, grid, last);
        return;
    }
    w.varint(resized ? opening | kResized : opening);
    if (resized) {
        w.varint(uint64_t(f.width));
        w.varint(uint64_t(f.height));
    }
    w.varint(f.events.size());
    for (const InputEvent& e : f.events) writeEvent(w, e, last);
}

void writeBody(Writer& w, const ReplayRecord& r) {
    w.varint(r.seed);
    w.varint(uint64_t(r.width));
    w.varint(uint64_t(r.height));
    w.varint(r.stored.size());
    for (const auto& [key, value] : r.stored) {
        w.text(key);
        w.signedVarint(value);
    }
    w.varint(r.storedTexts.size());
    for (const auto& [key, value] : r.storedTexts) {
        w.text(key);
        w.text(value);
    }
    w.exact(r.clockStart);
    w.varint(uint64_t(r.level));
    w.byte(r.daily ? 1 : 0);
    w.varint(r.startFrame);
    // The end comes before the input so that readBody can check each frame against it while
    // reading.
    w.varint(r.endFrame);
    w.byte(uint8_t(r.ending));
    w.signedVarint(r.score);
    w.varint(r.input.size());
    uint32_t frame = 0;
    Pointer last;
    for (const ReplayFrame& f : r.input) {
        // The gap is unsigned, so the frames must be in rising order. Frames 120, 121 and 130 are
        // written as gaps 120, 1 and 9.
        writeFrame(w, f, f.frame - frame, last);
        frame = f.frame;
    }
}

// On failure r is left partly filled, and the caller must drop it.
bool readBody(Reader& in, ReplayRecord& r) {
    r.seed = in.small(UINT32_MAX);
    r.width = int(in.small(1 << 16));
    r.height = int(in.small(1 << 16));
    // An entry takes more than one byte, so a count above the bytes left is damage and is refused
    // before it can allocate anything.
    r.stored.resize(in.small(std::min(kMostStored, in.left())));
    for (auto& [key, value] : r.stored) {
        key = in.text();
        value = int(in.signedVarint());
    }
    r.storedTexts.resize(in.small(std::min(kMostStored, in.left())));
    for (auto& [key, value] : r.storedTexts) {
        key = in.text();
        value = in.text();
    }
    r.clockStart = in.exact();
    r.level = int(in.small(1 << 16));
    const uint8_t daily = in.byte();
    if (daily > 1) in.fail();
    r.daily = daily == 1;
    r.startFrame = in.small(UINT32_MAX);
    r.endFrame = in.small(UINT32_MAX);
    const uint8_t ending = in.byte();
    if (ending > uint8_t(ReplayEnding::Failed)) in.fail();
    r.ending = ReplayEnding(ending);
    r.score = int(in.signedVarint());
    const uint64_t frames = in.varint();
    // Kept in 64 bits so that a damaged gap can't wrap: frame 100 plus a gap of 4294967246 would
    // be 50 in 32 bits, but here it lies past any endFrame and fails.
    uint64_t frame = 0;
    Pointer last;
    // Each frame takes a byte at least, so the loop ends with the bytes however large the count.
    for (uint64_t i = 0; i < frames && in.ok(); ++i) {
        ReplayFrame f;
        const uint64_t opening = in.varint();
        frame += opening >> 2;
        f.frame = uint32_t(frame);
        // This flag has to be tested first, as it decides what the second one means.
        if (opening & kLoneMove) {
            // The kind isn't in the bytes, so a default InputEvent has to be a Move for the event
            // to come back as written.
            InputEvent move;
            move.position = readPosition(in, !(opening & kLoneMoveBits), last);
            f.events.push_back(move);
        } else {
            if (opening & kResized) {
                f.width = int(in.small(1 << 16));
                f.height = int(in.small(1 << 16));
                if (f.width < 1 || f.height < 1) in.fail();
            }
            f.events.resize(in.small(std::min(kMostEvents, in.left())));  // an event takes a byte at least
            for (InputEvent& e : f.events) e = readEvent(in, last);
        }
        r.input.push_back(std::move(f));
        if (frame > r.endFrame || (opening >> 2) > UINT32_MAX) in.fail();
    }
    // A start after the end would make runFrames() wrap to a huge number.
    if (r.width < 1 || r.height < 1 || r.startFrame > r.endFrame) in.fail();
    return in.ok();
}
}  // namespace

// The names stand in the order of the enum and are indexed without a check; readBody lets through
// nothing above Failed.
const char* endingName(ReplayEnding e) {
    static constexpr std::array kNames = {"won", "trap", "crumble", "hazard", "failed"};
    return kNames[size_t(e)];
}

std::string encodeReplay(const ReplayRecord& r) {
    Writer w;
    w.bytes(kMagic);
    w.varint(r.format);
    w.text(r.version);
    writeBody(w, r);
    // Taken before its own four bytes are added, so it covers everything from the magic word to
    // the end of the body.
    const uint32_t sum = checksum(w.out());
    for (int i = 0; i < 4; ++i) w.byte(uint8_t(sum >> (8 * i)));
    return std::move(w.out());
}

ReplayRead decodeReplay(std::string_view bytes, std::string_view version) {
    ReplayRead result;
    Reader in(bytes);
    // Input shorter than the magic word reads as an empty view and is refused here as well.
    if (in.bytes(kMagic.size()) != kMagic) {
        result.fault = ReplayFault::NotAReplay;
        result.why = "not a towerhop replay";
        return result;
    }
    ReplayRecord r;
    r.format = uint32_t(in.varint());
    r.version = in.text();
    if (!in.ok()) {
        result.fault = ReplayFault::Damaged;
        result.why = "a damaged replay: it ends inside its header";
        return result;
    }
    // Tested before the body is touched, because readBody knows only this layout. The version must
    // match exactly, not just be older or newer.
    if (r.format != ReplayRecord::kFormat || r.version != version) {
        result.fault = ReplayFault::OtherVersion;
        result.why = "made by towerhop " + r.version + " (replay format " + std::to_string(r.format) +
                     "), and this is towerhop " + std::string(version) + " (format " +
                     std::to_string(ReplayRecord::kFormat) + "): not played";
        return result;
    }
    const bool body = readBody(in, r);
    // Marks where the summed bytes end. In a sound file of 1000 bytes this is 996, and the sum
    // fills the last four.
    const size_t summed = in.at();
    const auto tail = in.bytes(4);
    uint32_t sum = 0;
    for (size_t i = 0; i < tail.size(); ++i) sum |= uint32_t(uint8_t(tail[i])) << (8 * i);
    // Extra bytes after the checksum are refused too, even when the sum itself agrees.
    if (!body || !in.ok() || !in.atEnd() || sum != checksum(bytes.substr(0, summed))) {
        result.fault = ReplayFault::Damaged;
        result.why = "a damaged or truncated replay (" + std::to_string(bytes.size()) + " bytes): not played";
        return result;
    }
    result.record = std::move(r);
    return result;
}

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Three bytes make four symbols, and a short last group is filled with '=': "M" becomes "TQ==" and
// "Ma" becomes "TWE=".
std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[v & 63] : '=');
    }
    return out;
}

// Strict on purpose of one text for each byte string: line breaks, spaces and missing padding give
// nullopt, while an empty text gives an empty string.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool last = i + 4 == text.size();
            // Padding may stand only in the last group, as its fourth symbol or as its third and
            // fourth together.
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++pad;
                v <<= 6;
                continue;
            }
            const auto at = kAlphabet.find(c);
            if (at == std::string_view::npos || pad) return std::nullopt;
            v = (v << 6) | uint32_t(at);
        }
        // "TQ==" leaves 0x4D0000 and passes; "TR==" leaves 0x4D1000, whose low bits belong to no
        // byte, and is refused.
        if ((pad == 2 && (v & 0xffff)) || (pad == 1 && (v & 0xff)))
            return std::nullopt;  // bits no writer sets
        out.push_back(char(v >> 16));
        if (pad < 2) out.push_back(char((v >> 8) & 0xff));
        if (pad < 1) out.push_back(char(v & 0xff));
    }
    return out;
}
