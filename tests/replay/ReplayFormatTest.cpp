// Replay bytes: round trips give back every frame bit for bit, held input costs almost nothing, and damaged,
// truncated or foreign bytes are refused with a message.
#include "replay/ReplayFormat.h"

#include "platform/core/BitCast.h"

#include "fuzz/ReplayReaderChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// Seven frames that mix held and changing values, jumps with and without calls, and several calls
// in one frame. Other tests count on this layout: frame 3 is the first input, the first event is
// the call in frame 0, and the next two are the jump and the call of frame 3. Adding or moving a
// frame shifts what they damage.
ReplayFile sample()
{
    ReplayFile file;
    ReplayHeader& h = file.replay.header;
    h.sceneHash = 0x0123456789ABCDEFull;
    h.seed = 77;
    h.character = 5;
    // This clock has more digits than a float can hold, so storing it in 32 bits would fail the
    // bitwise comparison after the round trip.
    h.start.gameClock = 12.345678901234;
    h.start.realClock = 15.5;
    h.start.frameIndex = 901;
    h.start.timeScale = 0.6f;
    h.start.physicsBacklog = 0.013;
    h.start.randomDraws = 42;
    h.start.sound = false;
    h.start.enterAtLoad = true;
    h.start.record.recordScore = -3.25f;
    h.start.record.newCharID = 5;
    h.start.record.gamesPlayed = true;
    h.start.record.ninjaUnlocked = true;
    h.start.record.pirateUnlocked = true;
    // Counted from 0, this is the frame where the stick first moves. It is set by hand and not
    // worked out by the builder, so it has to follow any change to the frames below. The call in
    // frame 0 and the look drag in frame 1 come before it and still belong to the recording.
    h.firstInputFrame = 3;
    h.depthKm = 4.21f;
    h.end = ReplayEnd::Fireball;

    file.replay.controls = {"GameManager.EnterGame@GameManager", "GameManager.TurnSound@GameManager",
                            "GameManager.PauseGame@GameManager", "GameManager.ResumeGame@GameManager"};
    ReplayBuilder builder(file.replay.frames);
    const float odd = std::nextafter(0.3f, 1.0f); // off every grid: stored raw
    // The list that ends each row holds indices into the controls above: {1, 1, 2} calls TurnSound
    // twice and then PauseGame within one frame, so repeats and order both have to survive. The
    // -0.0f shows whether the sign of a zero is kept.
    const ReplayFrame frames[] = {
        {1.0f / 60.0f, 0.0f, 0.0f, 0.0f, false, {0}},
        {1.0f / 60.0f, 0.0f, 0.0f, 12.0f, false, {}},
        {0.0171f, 0.0f, 0.0f, 0.0f, false, {}},
        {1.0f / 144.0f, 1.0f, 0.0f, -0.5f, true, {1}},
        {1.0f / 144.0f, odd, -1.0f, odd, true, {1, 1, 2}},
        {1.0f / 3.0f, -0.0f, 0.25f, 1e-7f, false, {3}},
        {1.0f / 60.0f, 0.0f, 0.0f, 0.0f, true, {2}},
    };
    for (const ReplayFrame& f : frames)
        builder.add(f);
    // The builder has filled in the frame count only once the last frame is added, and the reader
    // refuses a file whose number of check words does not fit that count. The word itself is
    // arbitrary, as these tests never play the run back.
    file.checks.assign(replayCheckCount(file.replay.frames.count), 0xBEEF);
    return file;
}

// Expands the stored runs into one entry per frame by walking the cursor to its end. Comparing
// these lists judges what a player of the replay would see, not how the runs happen to be split.
// Asking done() before next() lets a replay without frames give an empty list.
std::vector<ReplayFrame> framesOf(const Replay& replay)
{
    std::vector<ReplayFrame> frames;
    ReplayCursor cursor(replay.frames);
    while (!cursor.done())
        frames.push_back(cursor.next());
    return frames;
}

// Frame fields compared by their bits, so -0 and 0 or two NaN patterns count as different.
void expectSameBits(const std::vector<ReplayFrame>& a, const std::vector<ReplayFrame>& b)
{
    // A failed ASSERT_EQ leaves just this helper and not the calling test, which is enough to keep
    // the loop from indexing past the end of the shorter list.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(bitCast<std::uint32_t>(a[i].frameSeconds), bitCast<std::uint32_t>(b[i].frameSeconds));
        EXPECT_EQ(bitCast<std::uint32_t>(a[i].stickH), bitCast<std::uint32_t>(b[i].stickH));
        EXPECT_EQ(bitCast<std::uint32_t>(a[i].stickV), bitCast<std::uint32_t>(b[i].stickV));
        EXPECT_EQ(bitCast<std::uint32_t>(a[i].lookX), bitCast<std::uint32_t>(b[i].lookX));
        EXPECT_EQ(a[i].jump, b[i].jump);
        EXPECT_EQ(a[i].calls, b[i].calls);
    }
}

// Needs at least four bytes, since a shorter input would make the subtraction wrap around to a
// huge size. The old sum has to go before the new one is computed, because the sum covers only
// what stands in front of it.
Bytes withChecksum(Bytes bytes)
{
    // Rewrites the last four bytes so a deliberately changed body passes the checksum and reaches the checks
    // behind it.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = replayChecksum(bytes);
    // The lowest byte goes first: a sum of 0xCBF43926 is stored as 26 39 F4 CB.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

TEST(ReplayFormat, RoundTripGivesBackEveryFrameAndTheHeaderExactly)
{
    const ReplayFile file = sample();
    const Result<ReplayFile> back = decodeReplay(encodeReplay(file));
    ASSERT_TRUE(back.ok()) << back.error();
    expectSameBits(framesOf(file.replay), framesOf(back.value().replay));
    const ReplayHeader& a = file.replay.header;
    const ReplayHeader& b = back.value().replay.header;
    // sample() does not set this field, so the comparison is between the header's default and what
    // was read back.
    EXPECT_EQ(b.rulesVersion, a.rulesVersion);
    EXPECT_EQ(b.sceneHash, a.sceneHash);
    EXPECT_EQ(b.seed, a.seed);
    EXPECT_EQ(b.character, a.character);
    EXPECT_EQ(bitCast<std::uint64_t>(b.start.gameClock), bitCast<std::uint64_t>(a.start.gameClock));
    EXPECT_EQ(b.start.realClock, a.start.realClock);
    EXPECT_EQ(b.start.frameIndex, a.start.frameIndex);
    EXPECT_EQ(b.start.timeScale, a.start.timeScale);
    EXPECT_EQ(b.start.physicsBacklog, a.start.physicsBacklog);
    EXPECT_EQ(b.start.randomDraws, a.start.randomDraws);
    EXPECT_EQ(b.start.sound, a.start.sound);
    EXPECT_EQ(b.start.enterAtLoad, a.start.enterAtLoad);
    EXPECT_EQ(b.start.record.recordScore, a.start.record.recordScore);
    EXPECT_EQ(b.start.record.newCharID, a.start.record.newCharID);
    EXPECT_TRUE(b.start.record.gamesPlayed);
    EXPECT_TRUE(b.start.record.ninjaUnlocked);
    EXPECT_TRUE(b.start.record.pirateUnlocked);
    // sample() leaves this flag alone while setting the two other unlocks, so a reader that
    // switched them all on together would fail here.
    EXPECT_FALSE(b.start.record.santaUnlocked);
    EXPECT_EQ(b.firstInputFrame, a.firstInputFrame);
    EXPECT_EQ(b.depthKm, a.depthKm);
    EXPECT_EQ(b.end, a.end);
    EXPECT_EQ(back.value().checks, file.checks);
    EXPECT_EQ(back.value().replay.controls, file.replay.controls);
}

TEST(ReplayFormat, RandomFramesSurviveTheRoundTrip)
{
    // Values on and off every grid, held for random stretches, as a noisy window run would give them.
    std::mt19937 random(9);
    // The generator yields the same integers everywhere, but how the distribution turns them into
    // floats is up to the standard library. The values can differ between platforms, and the round
    // trip has to hold for whichever come out.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    ReplayFile file;
    file.replay.controls = {"GameManager.TurnSound@GameManager", "GameManager.PauseGame@GameManager"};
    ReplayBuilder builder(file.replay.frames);
    // One frame object is reused for the whole loop, so a stick or look value stays until it is
    // drawn again. That is what makes the held stretches: stickH changes in about one frame in
    // seven.
    ReplayFrame frame;
    for (int i = 0; i < 5000; ++i)
    {
        // About half of the new values are rounded to hundredths, 0.4567 becoming 0.46, and the
        // rest keep all their digits.
        if (random() % 7 == 0)
            frame.stickH = random() % 2 ? unit(random) : std::round(unit(random) * 100.0f) / 100.0f;
        if (random() % 11 == 0)
            frame.stickV = unit(random);
        if (random() % 5 == 0)
            frame.lookX = unit(random) * 300.0f;
        // About two frames in three last 1/60 s and the others between 0.001 and 0.301 s. The
        // added 0.001 keeps the time above zero, which the reader refuses.
        frame.frameSeconds = random() % 3 ? 1.0f / 60.0f : 0.001f + std::abs(unit(random)) * 0.3f;
        // Without this the reused frame would repeat the calls of the frame before it.
        frame.calls.clear();
        frame.jump = random() % 13 == 0;
        if (random() % 17 == 0)
            frame.calls.push_back(0);
        if (random() % 101 == 0)
            frame.calls.push_back(1);
        builder.add(frame);
    }
    file.checks.assign(replayCheckCount(file.replay.frames.count), 7);
    const Result<ReplayFile> back = decodeReplay(encodeReplay(file));
    ASSERT_TRUE(back.ok()) << back.error();
    expectSameBits(framesOf(file.replay), framesOf(back.value().replay));
}

TEST(ReplayFormat, HeldInputAtAFixedFrameTimeTakesAFewBytes)
{
    // An hour of one stick setting: one run per channel, whatever the length.
    ReplayFile file;
    ReplayBuilder builder(file.replay.frames);
    for (int i = 0; i < 60 * 60 * 60; ++i)
        builder.add({1.0f / 60.0f, 0.0f, 1.0f, 0.0f, false, {}});
    file.checks.assign(replayCheckCount(file.replay.frames.count), 0);
    // Check words take two bytes each and grow in number with the length of the run, so they are
    // left out of the limit. What remains is the header and the runs; even one byte per frame
    // would add 216,000.
    const std::size_t checkBytes = file.checks.size() * 2;
    EXPECT_LT(encodeReplay(file).size() - checkBytes, 120u);
}

TEST(ReplayFormat, ChecksSitAfterEveryBlockAndTheLastFrame)
{
    // A full block needs one check and a single frame more needs a second, so the count rounds up.
    EXPECT_EQ(replayCheckCount(1), 1u);
    EXPECT_EQ(replayCheckCount(kReplayCheckFrames), 1u);
    EXPECT_EQ(replayCheckCount(kReplayCheckFrames + 1), 2u);
    // Frame indices start at 0, so a block's last frame is kReplayCheckFrames - 1 and the index
    // after it opens the next block. Frame 999 gets a check as the last of 1000, whether or not
    // its block is full.
    EXPECT_TRUE(replayChecksAfter(kReplayCheckFrames - 1, 1000));
    EXPECT_FALSE(replayChecksAfter(kReplayCheckFrames, 1000));
    EXPECT_TRUE(replayChecksAfter(999, 1000));
    // The two functions have to agree, as one sizes the list of check words and the other says
    // when a word is due. If they drifted apart, a word would be missing or left over at the end
    // of a run.
    std::uint32_t seen = 0;
    for (std::uint32_t i = 0; i < 1000; ++i)
        seen += replayChecksAfter(i, 1000) ? 1 : 0;
    EXPECT_EQ(seen, replayCheckCount(1000));
}

TEST(ReplayFormat, EveryTruncationIsRefused)
{
    const Bytes bytes = encodeReplay(sample());
    // The loop stops one byte short of the full size, because the complete file is valid.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        const Result<ReplayFile> cut = decodeReplay(std::span(bytes).first(size));
        EXPECT_FALSE(cut.ok()) << size;
        EXPECT_FALSE(cut.error().empty());
    }
}

TEST(ReplayFormat, EveryFlippedBitIsRefused)
{
    // A CRC-32 detects every change of a single bit, including one within its own four bytes. No
    // flip may pass, then, even in a field where any value would be plausible.
    const Bytes bytes = encodeReplay(sample());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit)
        {
            Bytes damaged = bytes;
            damaged[i] = static_cast<std::uint8_t>(damaged[i] ^ (1u << bit));
            EXPECT_FALSE(decodeReplay(damaged).ok()) << "byte " << i << " bit " << bit;
        }
}

TEST(ReplayFormat, ForeignFilesAreRefusedWithWhatTheyAre)
{
    const Bytes save(370, 0x00);
    Bytes newer = encodeReplay(sample());
    // Byte 4 follows the four opening letters and holds the format version. The checksum is fitted
    // again below, so the refusal can be about the version and not about a broken sum.
    newer[4] = 2;
    const struct
    {
        Bytes bytes;
        const char* says;
    } cases[] = {
        {{}, "not a replay file"},
        {save, "not a replay file"},
        {{'D', 'S', 'R', 'P'}, "truncated"},
        {withChecksum(newer), "format version 2"},
        {{'{', '"', 'a', '"', ':', '1', '}'}, "not a replay file"},
    };
    for (const auto& c : cases)
    {
        // The opening letters are judged before the length: the empty input and the seven bytes of
        // JSON are called foreign, while the four right letters alone are called truncated.
        const Result<ReplayFile> r = decodeReplay(c.bytes);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
    }
}

TEST(ReplayFormat, WellSummedButImpossibleContentIsRefused)
{
    // Bodies with a valid checksum whose content no recorder writes: each is caught by the check behind it.
    auto with = [](auto change)
    {
        ReplayFile file = sample();
        change(file);
        return withChecksum(encodeReplay(file));
    };
    // Several cases sit just past a limit. With seven frames the last index is 6, so an input or
    // event at frame 7 is refused; with four controls, index 4 is the first that names none. The
    // run lengths of a channel have to add up to the frame count, so one frame more or less is
    // caught. Swapping events 1 and 2 puts the call of frame 3 ahead of its jump.
    const struct
    {
        Bytes bytes;
        const char* says;
    } cases[] = {
        {with([](ReplayFile& f) { f.replay.header.firstInputFrame = f.replay.frames.count; }), "starts after"},
        {with([](ReplayFile& f) { f.replay.frames.frameSeconds[0].value = 0.0f; }), "frame time"},
        {with([](ReplayFile& f) { f.replay.frames.frameSeconds[0].value = 2.0f; }), "frame time"},
        {with([](ReplayFile& f) { f.replay.frames.frameSeconds[0].value = std::numeric_limits<float>::quiet_NaN(); }),
         "frame time"},
        {with([](ReplayFile& f) { f.replay.frames.sticks[0].value.h = 1.5f; }), "stick"},
        {with([](ReplayFile& f) { f.replay.frames.looks[0].value = std::numeric_limits<float>::infinity(); }), "look"},
        {with([](ReplayFile& f) { ++f.replay.frames.sticks[0].length; }), "stick settings"},
        {with([](ReplayFile& f) { --f.replay.frames.looks[0].length; }), "look drags"},
        {with([](ReplayFile& f) { f.replay.frames.events.back().frame = f.replay.frames.count; }), "after the last"},
        {with([](ReplayFile& f) { f.replay.frames.events[0].control = 4; }), "naming no control"},
        {with([](ReplayFile& f) { std::swap(f.replay.frames.events[1], f.replay.frames.events[2]); }),
         "a jump after another event"},
        {with([](ReplayFile& f) { f.replay.controls[1] = "Player Controller.Jump@Player"; }), "printable"},
        {with([](ReplayFile& f) { f.replay.controls[1] = ""; }), "control name of 0 bytes"},
        {with([](ReplayFile& f) { f.replay.controls.resize(kReplayMaxControls + 1, "A.B@C"); }), "more controls"},
        {with([](ReplayFile& f) { f.replay.header.end = static_cast<ReplayEnd>(6); }), "end"},
        {with([](ReplayFile& f) { f.replay.header.start.randomDraws = kReplayMaxRandomDraws + 1; }), "random"},
        {with([](ReplayFile& f) { f.replay.header.start.gameClock = -1.0; }), "start state"},
        {with([](ReplayFile& f) { f.checks.pop_back(); }), "check words"},
        {with([](ReplayFile& f) { f.checks.push_back(1); }), "check words"},
    };
    for (const auto& c : cases)
    {
        const Result<ReplayFile> r = decodeReplay(c.bytes);
        ASSERT_FALSE(r.ok()) << c.says;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
    }
}

TEST(ReplayFormat, RandomDamageBehindAFittingChecksumGetsASoundVerdict)
{
    // The fuzz target's check on mutations of a real recording, each with its checksum made to fit so the
    // damage reaches the body's reader.
    const Bytes bytes = encodeReplay(sample());
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round)
    {
        Bytes damaged = bytes;
        // Overwrites one to four bytes, leaving out the last four because the checksum is replaced
        // anyway. A random byte can equal the one it replaces, so some rounds may change nothing;
        // that is why the test asks for a sound verdict and not for a refusal.
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
            damaged[random() % (damaged.size() - 4)] = static_cast<std::uint8_t>(random());
        const Bytes fitted = fuzz::withReplayChecksum(damaged);
        EXPECT_EQ(fuzz::replayReaderViolation(fitted), "") << "round " << round;
    }
}

TEST(ReplayFormat, RunSecondsCountFromTheFirstInput)
{
    const Replay replay = sample().replay;
    // Frames 3 to 6 count, about 0.364 s together. The three frames before the first input are
    // left out.
    const double expected = 1.0 / 144.0 + 1.0 / 144.0 + 1.0 / 3.0 + 1.0 / 60.0;
    EXPECT_NEAR(replay.runSeconds(), expected, 1e-6);
}

TEST(ReplayFormat, ChecksumIsTheStandardCrc32)
{
    // These nine digits are the customary check input for CRC-32, and the value below is its
    // published result. The length is passed along, so the string's closing zero is not summed.
    const std::string text = "123456789";
    EXPECT_EQ(replayChecksum({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
}

TEST(ReplayFormat, SceneHashTellsScenesApart)
{
    // The hash is taken over the raw bytes and not over the parsed scene, so a single added space
    // makes a different scene.
    EXPECT_EQ(sceneBytesHash("{\"objects\": []}"), sceneBytesHash("{\"objects\": []}"));
    EXPECT_NE(sceneBytesHash("{\"objects\": []}"), sceneBytesHash("{\"objects\": [] }"));
    // The string is built with a count because a plain literal holding a zero would be read as an
    // empty string.
    EXPECT_NE(sceneBytesHash(""), sceneBytesHash(std::string(1, '\0')));
}
} // namespace
} // namespace deepshaft
