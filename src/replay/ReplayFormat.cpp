/*
 * Writes a whole replay as compact bytes and reads it back, refusing input that breaks the
 * format's rules. Writer and Reader mirror each other call by call, so encodeReplay and
 * decodeReplay must list the same fields in the same order and widths. The order is mark, version,
 * header, control names, frame count, three run-coded channels, events, check words and a checksum
 * over all before it. Reader keeps its first error and from then on returns zeros, which lets
 * decodeReplay read several fields before it asks whether one failed. Range checks on the values
 * are made there, outside Reader.
 */
#include "replay/ReplayFormat.h"

#include "platform/core/BitCast.h"

#include <array>
#include <cmath>

namespace deepshaft
{
namespace
{
constexpr std::array<std::uint8_t, 4> kMagic{'D', 'S', 'R', 'P'};
constexpr float kFrameSecondsGrid = 14400.0f; // steps per second: 1/30, 1/60, 1/90, 1/120, 1/144 s sit on it
constexpr float kLookGrid = 16.0f;            // steps per pixel
constexpr float kStickGrid = 100.0f;          // steps per full deflection
constexpr std::uint8_t kStickRaw = 0xFF;      // a stick byte saying four raw bytes follow
constexpr double kGridLimit = 16777216.0;     // grid values stay within a float's whole numbers

// The grid step `value` sits on exactly, if any.
bool onGrid(float value, float grid, std::int64_t& step)
{
    if (!std::isfinite(value))
        return false;
    // Rounding finds the nearest step and the last line proves it exact: 1/60 s times 14400 rounds
    // to 240, and 240 / 14400 gives the same float back. A value between steps fails that test,
    // and so does -0.0, because step 0 comes back as +0.0. The caller then stores raw bits, so no
    // value is changed by being packed.
    const double n = std::nearbyint(static_cast<double>(value) * static_cast<double>(grid));
    if (std::abs(n) > kGridLimit)
        return false;
    step = static_cast<std::int64_t>(n);
    return bitCast<std::uint32_t>(static_cast<float>(step) / grid) == bitCast<std::uint32_t>(value);
}

class Writer
{
  public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    // Writes as many bytes as T is wide, low byte first, whatever the machine's own order. The
    // argument's type therefore sets the file's layout: widening a header member moves everything
    // after it. T must be 2, 4 or 8 bytes; single bytes go through u8.
    template <class T> void fixed(T v)
    {
        using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
        const U bits = bitCast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void varint(std::uint64_t v)
    {
        // Seven bits a byte, lowest group first, with the top bit set while more follow: 300
        // becomes 0xAC 0x02.
        while (v >= 0x80)
        {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // A grid value as (zigzag << 1), or 1 and the raw bits.
    void gridFloat(float value, float grid)
    {
        std::int64_t step = 0;
        if (!onGrid(value, grid, step))
        {
            varint(1);
            fixed(value);
            return;
        }
        // Zigzag folds the sign into the lowest bit so that small negative steps stay short: 0,
        // -1, 1, -2 become 0, 1, 2, 3. The further shift leaves the written number even, so it
        // can't be mistaken for the 1 that announces raw bits. Step -3 becomes 5 and is written as
        // 10.
        const auto zigzag = static_cast<std::uint64_t>((step << 1) ^ (step >> 63));
        varint(zigzag << 1);
    }
    void stickAxis(float value)
    {
        std::int64_t step = 0;
        // Steps -100 to 100 are stored as 0 to 200, so 0.5 is byte 150. This leaves kStickRaw free
        // as a marker; a value off the grid or past full deflection takes five bytes instead of
        // one.
        if (onGrid(value, kStickGrid, step) && step >= -100 && step <= 100)
        {
            u8(static_cast<std::uint8_t>(step + 100));
            return;
        }
        u8(kStickRaw);
        fixed(value);
    }
};

// Takes values from the front of a span it does not own, so the bytes must outlive it. The
// position moves only after need() has agreed, which keeps it within the span and left() from
// wrapping. After a failure it stays where it is.
class Reader
{
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }
    void fail(const std::string& what)
    {
        // Only the first failure is kept, since later ones are mere consequences of it and would
        // name the wrong cause.
        if (error_.empty())
            error_ = "byte " + std::to_string(at_) + ": " + what;
    }

    std::uint8_t u8()
    {
        if (!need(1))
            return 0;
        return bytes_[at_++];
    }
    template <class T> T fixed()
    {
        using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
        if (!need(sizeof(T)))
            return T{};
        U bits = 0;
        // Each byte is widened to U before the shift; as a plain int it could not be shifted into
        // the upper half of a 64-bit value.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<U>(static_cast<U>(bytes_[at_++]) << (8 * i));
        return bitCast<T>(bits);
    }
    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7)
        {
            const std::uint8_t b = u8();
            if (failed())
                return 0;
            // Nine bytes have filled 63 bits, so the tenth may add only the last one. A larger
            // value, or one with its continuation bit set, would not fit in 64 bits.
            if (shift == 63 && b > 1)
                break;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return v;
        }
        fail("a number longer than 64 bits");
        return 0;
    }
    float gridFloat(float grid)
    {
        const std::uint64_t v = varint();
        if (v == 1)
            return fixed<float>();
        // Besides the 1 handled above, the writer produces only even numbers here.
        if ((v & 1) != 0)
        {
            fail("a value that is neither on its grid nor raw");
            return 0.0f;
        }
        const std::uint64_t zigzag = v >> 1;
        // Undoes the zigzag: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
        const auto step = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
        // The same limit as in onGrid; beyond it the conversion to float could round the step to a
        // neighbour.
        if (std::abs(static_cast<double>(step)) > kGridLimit)
        {
            fail("a value beyond its grid");
            return 0.0f;
        }
        return static_cast<float>(step) / grid;
    }
    float stickAxis()
    {
        const std::uint8_t b = u8();
        // Raw bits may hold a NaN or a value past full deflection, so the caller has to check the
        // result.
        if (b == kStickRaw)
            return fixed<float>();
        if (b > 200)
        {
            fail("a stick value past full deflection");
            return 0.0f;
        }
        return static_cast<float>(static_cast<int>(b) - 100) / kStickGrid;
    }

  private:
    bool need(std::size_t n)
    {
        if (failed())
            return false;
        if (left() < n)
        {
            fail("the file ends early (truncated)");
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// A flag's place in this list is its bit in the file, from gamesPlayed at bit 0 to ninjaUnlocked
// at bit 11. setUnlockBits must keep the same order, or flags would change places on reading. A
// new flag goes at the end of both lists and also needs kUnlockBitsUsed widened, or decodeReplay
// refuses files that have it set.
std::uint16_t unlockBits(const PlayerData& r)
{
    const bool flags[] = {r.gamesPlayed,    r.pirateUnlocked,    r.santaUnlocked,       r.hipsterUnlocked,
                          r.wizardUnlocked, r.cowboyUnlocked,    r.vikingUnlocked,      r.doctorUnlocked,
                          r.sumoUnlocked,   r.astronautUnlocked, r.agile_coachUnlocked, r.ninjaUnlocked};
    std::uint16_t bits = 0;
    for (std::size_t i = 0; i < std::size(flags); ++i)
        bits = static_cast<std::uint16_t>(bits | (flags[i] ? 1u << i : 0u));
    return bits;
}

void setUnlockBits(PlayerData& r, std::uint16_t bits)
{
    bool* flags[] = {&r.gamesPlayed,    &r.pirateUnlocked,    &r.santaUnlocked,       &r.hipsterUnlocked,
                     &r.wizardUnlocked, &r.cowboyUnlocked,    &r.vikingUnlocked,      &r.doctorUnlocked,
                     &r.sumoUnlocked,   &r.astronautUnlocked, &r.agile_coachUnlocked, &r.ninjaUnlocked};
    for (std::size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = (bits & (1u << i)) != 0;
}
constexpr std::uint16_t kUnlockBitsUsed = (1u << 12) - 1;

template <class Value, class Put> void writeRuns(Writer& w, const std::vector<ReplayRun<Value>>& runs, Put put)
{
    w.varint(runs.size());
    for (const ReplayRun<Value>& run : runs)
    {
        w.varint(run.length);
        put(run.value);
    }
}

// Reads a channel's runs; they must cover exactly `frames` frames.
template <class Value, class Get>
std::vector<ReplayRun<Value>> readRuns(Reader& r, std::uint32_t frames, const char* channel, Get get)
{
    std::vector<ReplayRun<Value>> runs;
    const std::uint64_t count = r.varint();
    // Each run takes at least two bytes, so the count is bounded by what is left of the file.
    if (r.failed() || count > r.left() / 2 || count > frames)
    {
        r.fail(std::string("more runs of ") + channel + " than the file or its frames can hold");
        return runs;
    }
    runs.reserve(static_cast<std::size_t>(count));
    std::uint64_t covered = 0;
    for (std::uint64_t i = 0; i < count && !r.failed(); ++i)
    {
        const std::uint64_t length = r.varint();
        if (r.failed())
            break;
        // covered never exceeds frames, so the subtraction can't wrap: with 7 of 10 frames
        // covered, a length of 1 to 3 is accepted. Zero is refused because a run has to cover
        // something.
        if (length == 0 || length > frames - covered)
        {
            r.fail(std::string("a run of ") + channel + " that is empty or goes past the last frame");
            break;
        }
        covered += length;
        // If get() fails, a zero value is still added, but the loop ends and the reader's error
        // makes decodeReplay discard the lot.
        runs.push_back({static_cast<std::uint32_t>(length), get()});
    }
    // Catches runs that stop short, including a channel with no runs at all. ReplayCursor relies
    // on each channel reaching the last frame.
    if (!r.failed() && covered != frames)
        r.fail(std::string("the runs of ") + channel + " cover " + std::to_string(covered) + " of " +
               std::to_string(frames) + " frames");
    return runs;
}

bool validFrameSeconds(float s)
{
    return std::isfinite(s) && s > 0.0f && s <= 1.0f;
}
} // namespace

// The common reflected CRC-32, one bit at a time. 0u - (crc & 1u) is all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch. No bytes give 0.
std::uint32_t replayChecksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
    {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::size_t replayCheckCount(std::uint32_t frameCount)
{
    if (frameCount == 0)
        return 0;
    // Rounds up, so a last, partly filled stretch gets a check too. Adding before dividing could
    // overflow for large frame counts.
    return frameCount / kReplayCheckFrames + (frameCount % kReplayCheckFrames != 0 ? 1 : 0);
}

bool replayChecksAfter(std::uint32_t index, std::uint32_t frameCount)
{
    // The index counts from 0. If kReplayCheckFrames were 100, a run of 250 frames would be
    // checked after frames 99, 199 and 249, the three that replayCheckCount gives. The two
    // functions must agree, because the file stores no count of checks.
    return (index + 1) % kReplayCheckFrames == 0 || index + 1 == frameCount;
}

std::vector<std::uint8_t> encodeReplay(const ReplayFile& file)
{
    const ReplayHeader& h = file.replay.header;
    const ReplayStart& s = h.start;
    const ReplayFrames& f = file.replay.frames;
    Writer w;
    for (const std::uint8_t b : kMagic)
        w.u8(b);
    w.fixed(kReplayFormatVersion);
    w.fixed(h.rulesVersion);
    w.fixed(h.sceneHash);
    w.fixed(h.seed);
    w.fixed(h.character);

    w.fixed(s.gameClock);
    w.fixed(s.realClock);
    w.fixed(s.frameIndex);
    w.fixed(s.timeScale);
    w.fixed(s.physicsBacklog);
    w.fixed(s.randomDraws);
    w.u8(static_cast<std::uint8_t>((s.sound ? 1 : 0) | (s.enterAtLoad ? 2 : 0)));
    w.fixed(s.record.recordScore);
    w.fixed(s.record.newCharID);
    w.fixed(unlockBits(s.record));

    w.fixed(h.firstInputFrame);
    w.fixed(h.depthKm);
    w.u8(static_cast<std::uint8_t>(h.end));

    // Names carry a length in front instead of an end mark. The events below refer to them by
    // position, so their order matters.
    w.varint(file.replay.controls.size());
    for (const std::string& name : file.replay.controls)
    {
        w.varint(name.size());
        for (const char c : name)
            w.u8(static_cast<std::uint8_t>(c));
    }

    w.varint(f.count);
    writeRuns(w, f.frameSeconds, [&](float v) { w.gridFloat(v, kFrameSecondsGrid); });
    writeRuns(w, f.sticks,
              [&](const ReplayStick& v)
              {
                  w.stickAxis(v.h);
                  w.stickAxis(v.v);
              });
    writeRuns(w, f.looks, [&](float v) { w.gridFloat(v, kLookGrid); });
    w.varint(f.events.size());
    // Events are stored as the distance from the one before, which keeps the numbers short: frames
    // 5, 5 and 9 become 5, 0 and 4. They must be in frame order, or the unsigned subtraction
    // wraps.
    std::uint32_t last = 0;
    for (const ReplayEvent& e : f.events)
    {
        // 0 is a jump, n + 1 the control n.
        w.varint(e.frame - last);
        w.varint(e.control == kReplayJump ? 0u : e.control + 1u);
        last = e.frame;
    }
    // The check words go in without a count; the reader works it out from the frame count, so
    // file.checks must hold exactly replayCheckCount(f.count) of them.
    for (const std::uint16_t check : file.checks)
        w.fixed(check);
    // Must come last, since it covers every byte written so far.
    w.fixed(replayChecksum(w.bytes));
    return w.bytes;
}

Result<ReplayFile> decodeReplay(std::span<const std::uint8_t> bytes)
{
    // 1. What the file is: the mark, the format it is written in, and whether its bytes are whole.
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return Error{"not a replay file (it does not start with DSRP)"};
    if (bytes.size() > kReplayMaxFileBytes)
        return Error{"the file is larger than any replay (" + std::to_string(bytes.size()) + " bytes)"};
    // The version is judged before the checksum, so a file in another format is reported as such
    // and not as damaged.
    Reader header(bytes.subspan(kMagic.size()));
    const auto version = header.fixed<std::uint16_t>();
    if (header.failed())
        return Error{"the file ends early (truncated) before its format version"};
    if (version != kReplayFormatVersion)
        return Error{"a replay of format version " + std::to_string(version) + "; this build reads version " +
                     std::to_string(kReplayFormatVersion)};
    // Room for mark, version and checksum, 10 bytes in all; the calls to first and last below need
    // it.
    if (bytes.size() < kMagic.size() + 2 + 4)
        return Error{"the file ends early (truncated)"};
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    Reader trailer(bytes.last(4));
    if (trailer.fixed<std::uint32_t>() != replayChecksum(body))
        return Error{"the file is damaged or truncated (its checksum does not match)"};

    // 2. The header.
    ReplayFile file;
    ReplayHeader& h = file.replay.header;
    ReplayStart& s = h.start;
    // Starts again at the mark, so that the offsets in error messages count from the start of the
    // file.
    Reader r(body);
    r.fixed<std::uint32_t>(); // the mark
    r.fixed<std::uint16_t>(); // the version
    h.rulesVersion = r.fixed<std::uint32_t>();
    h.sceneHash = r.fixed<std::uint64_t>();
    h.seed = r.fixed<std::uint32_t>();
    h.character = r.fixed<std::int32_t>();
    s.gameClock = r.fixed<double>();
    s.realClock = r.fixed<double>();
    s.frameIndex = r.fixed<std::uint64_t>();
    s.timeScale = r.fixed<float>();
    s.physicsBacklog = r.fixed<double>();
    s.randomDraws = r.fixed<std::uint64_t>();
    const std::uint8_t flags = r.u8();
    s.sound = (flags & 1) != 0;
    s.enterAtLoad = (flags & 2) != 0;
    s.record.recordScore = r.fixed<float>();
    s.record.newCharID = r.fixed<std::int32_t>();
    const auto unlocks = r.fixed<std::uint16_t>();
    setUnlockBits(s.record, unlocks);
    h.firstInputFrame = r.fixed<std::uint32_t>();
    h.depthKm = r.fixed<float>();
    const std::uint8_t end = r.u8();
    // One test serves all the header reads above. It has to come before the range checks, which
    // would otherwise judge the zeros of a failed read.
    if (r.failed())
        return Error{r.error()};
    // Bits without a meaning are refused, not dropped, so a header accepted here can be written
    // back unchanged.
    if ((flags & ~3u) != 0 || (unlocks & ~kUnlockBitsUsed) != 0)
        return Error{"unknown flags in the header"};
    // Checked before the cast, so h.end holds one of the named values.
    if (end >= kReplayEndCount)
        return Error{"an unknown way for the run to end (" + std::to_string(end) + ")"};
    h.end = static_cast<ReplayEnd>(end);
    if (!std::isfinite(s.gameClock) || s.gameClock < 0.0 || !std::isfinite(s.realClock) || s.realClock < 0.0 ||
        !std::isfinite(s.timeScale) || s.timeScale < 0.0f || s.timeScale > 100.0f || !std::isfinite(s.physicsBacklog) ||
        s.physicsBacklog < -1.0 || s.physicsBacklog > 1.0 || !std::isfinite(s.record.recordScore) ||
        !std::isfinite(h.depthKm))
        return Error{"a start state no game can have"};
    if (s.randomDraws > kReplayMaxRandomDraws)
        return Error{"more random numbers drawn than any game draws"};

    // 3. The controls the events name.
    const std::uint64_t controls = r.varint();
    // From here on a value is judged only if its read succeeded. A truncated file falls through
    // the remaining steps, which read nothing more, and its first error is returned at the end.
    if (!r.failed() && controls > kReplayMaxControls)
        return Error{"more controls than any scene has (" + std::to_string(controls) + ")"};
    for (std::uint64_t i = 0; i < controls && !r.failed(); ++i)
    {
        const std::uint64_t length = r.varint();
        if (!r.failed() && (length == 0 || length > kReplayMaxControlName))
            return Error{"a control name of " + std::to_string(length) + " bytes"};
        std::string name;
        for (std::uint64_t k = 0; k < length && !r.failed(); ++k)
        {
            const std::uint8_t c = r.u8();
            // 0x21 to 0x7E is printable ASCII without the space.
            if (!r.failed() && (c < 0x21 || c > 0x7E))
                return Error{"a control name with a byte that is no printable letter"};
            name += static_cast<char>(c);
        }
        file.replay.controls.push_back(std::move(name));
    }

    // 4. The frames.
    ReplayFrames& f = file.replay.frames;
    const std::uint64_t count = r.varint();
    if (!r.failed() && (count == 0 || count > kReplayMaxFrames))
        return Error{"a frame count of " + std::to_string(count) + " (1 to " + std::to_string(kReplayMaxFrames) + ")"};
    f.count = static_cast<std::uint32_t>(count);
    // Frames count from 0, so the first input may be at f.count - 1 at the latest.
    if (!r.failed() && h.firstInputFrame >= f.count)
        return Error{"the run starts after its last frame"};
    // Shared by the three channels and never reset: a bad value returns before the next channel is
    // read. A failed read can set it too, as its zero is no valid frame time, hence the failed()
    // test beside each use.
    bool badValue = false;
    f.frameSeconds = readRuns<float>(r, f.count, "frame times",
                                     [&]
                                     {
                                         const float v = r.gridFloat(kFrameSecondsGrid);
                                         badValue = badValue || !validFrameSeconds(v);
                                         return v;
                                     });
    if (badValue && !r.failed())
        return Error{"a frame time outside 0 to 1 s"};
    f.sticks = readRuns<ReplayStick>(r, f.count, "stick settings",
                                     [&]
                                     {
                                         // Braces evaluate from left to right, so h is read before
                                         // v, as written. Function arguments would not promise
                                         // that order.
                                         ReplayStick v{r.stickAxis(), r.stickAxis()};
                                         // Written as a negated <= so that a NaN, which fails
                                         // every comparison, counts as bad.
                                         badValue = badValue || !(std::abs(v.h) <= 1.0f && std::abs(v.v) <= 1.0f);
                                         return v;
                                     });
    if (badValue && !r.failed())
        return Error{"a stick setting past full deflection"};
    f.looks = readRuns<float>(r, f.count, "look drags",
                              [&]
                              {
                                  const float v = r.gridFloat(kLookGrid);
                                  badValue = badValue || !std::isfinite(v);
                                  return v;
                              });
    if (badValue && !r.failed())
        return Error{"a look drag that is not a number"};

    const std::uint64_t events = r.varint();
    // An event takes at least two bytes, one for the gap and one for the control, which bounds the
    // reserve.
    if (!r.failed() && events > r.left() / 2)
        return Error{"more events than the file can hold"};
    f.events.reserve(static_cast<std::size_t>(events));
    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < events && !r.failed(); ++i)
    {
        const std::uint64_t gap = r.varint();
        const std::uint64_t control = r.varint();
        if (r.failed())
            break;
        // frame stays below f.count, so the subtraction can't wrap. At frame 7 of 10, gaps of 0 to
        // 2 are accepted.
        if (gap >= f.count - frame)
            return Error{"an event after the last frame"};
        frame += gap;
        // 0 is the jump and 1 to size() name a control, so size() itself is still valid and
        // becomes the last index.
        if (control > file.replay.controls.size())
            return Error{"an event naming no control (" + std::to_string(control) + ")"};
        // A frame's jump comes first among its events, once.
        if (control == 0 && !f.events.empty() && f.events.back().frame == frame)
            return Error{"a jump after another event of its frame"};
        f.events.push_back(
            {static_cast<std::uint32_t>(frame), control == 0 ? kReplayJump : static_cast<std::uint16_t>(control - 1)});
    }

    // 5. The check words, then nothing.
    const std::size_t checks = replayCheckCount(f.count);
    // An exact match is required, so leftover bytes are refused just as missing ones are.
    if (!r.failed() && r.left() != checks * 2)
        return Error{"byte " + std::to_string(r.offset()) + ": " + std::to_string(r.left()) +
                     " bytes where the check words need " + std::to_string(checks * 2)};
    file.checks.reserve(checks);
    for (std::size_t i = 0; i < checks && !r.failed(); ++i)
        file.checks.push_back(r.fixed<std::uint16_t>());
    if (r.failed())
        return Error{r.error()};
    return file;
}
} // namespace deepshaft
