// Save stream bytes: the exact layout for known records, round trips, crafted and damaged streams.
#include "persistence/SaveFileFormat.h"

#include "platform/core/BitCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// The stream of an all-zero record, written out from the layout table byte by byte.
constexpr std::uint8_t kZeroRecordStream[kSaveFileSize] = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02,
    0x00, 0x00, 0x00, 0x46, 0x41, 0x73, 0x73, 0x65, 0x6D, 0x62, 0x6C, 0x79, 0x2D, 0x43, 0x53, 0x68, 0x61, 0x72, 0x70,
    0x2C, 0x20, 0x56, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E, 0x3D, 0x30, 0x2E, 0x30, 0x2E, 0x30, 0x2E, 0x30, 0x2C, 0x20,
    0x43, 0x75, 0x6C, 0x74, 0x75, 0x72, 0x65, 0x3D, 0x6E, 0x65, 0x75, 0x74, 0x72, 0x61, 0x6C, 0x2C, 0x20, 0x50, 0x75,
    0x62, 0x6C, 0x69, 0x63, 0x4B, 0x65, 0x79, 0x54, 0x6F, 0x6B, 0x65, 0x6E, 0x3D, 0x6E, 0x75, 0x6C, 0x6C, 0x05, 0x01,
    0x00, 0x00, 0x00, 0x0A, 0x50, 0x6C, 0x61, 0x79, 0x65, 0x72, 0x44, 0x61, 0x74, 0x61, 0x0E, 0x00, 0x00, 0x00, 0x0B,
    0x72, 0x65, 0x63, 0x6F, 0x72, 0x64, 0x53, 0x63, 0x6F, 0x72, 0x65, 0x0B, 0x67, 0x61, 0x6D, 0x65, 0x73, 0x50, 0x6C,
    0x61, 0x79, 0x65, 0x64, 0x09, 0x6E, 0x65, 0x77, 0x43, 0x68, 0x61, 0x72, 0x49, 0x44, 0x0E, 0x70, 0x69, 0x72, 0x61,
    0x74, 0x65, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0D, 0x73, 0x61, 0x6E, 0x74, 0x61, 0x55, 0x6E, 0x6C,
    0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0F, 0x68, 0x69, 0x70, 0x73, 0x74, 0x65, 0x72, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B,
    0x65, 0x64, 0x0E, 0x77, 0x69, 0x7A, 0x61, 0x72, 0x64, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0E, 0x63,
    0x6F, 0x77, 0x62, 0x6F, 0x79, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0E, 0x76, 0x69, 0x6B, 0x69, 0x6E,
    0x67, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0E, 0x64, 0x6F, 0x63, 0x74, 0x6F, 0x72, 0x55, 0x6E, 0x6C,
    0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0C, 0x73, 0x75, 0x6D, 0x6F, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x11,
    0x61, 0x73, 0x74, 0x72, 0x6F, 0x6E, 0x61, 0x75, 0x74, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x13, 0x61,
    0x67, 0x69, 0x6C, 0x65, 0x5F, 0x63, 0x6F, 0x61, 0x63, 0x68, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x0D,
    0x6E, 0x69, 0x6E, 0x6A, 0x61, 0x55, 0x6E, 0x6C, 0x6F, 0x63, 0x6B, 0x65, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x01, 0x08, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B,
};

// Bytes 349 to 369 for recordScore -2.5, gamesPlayed true, newCharID 3, pirateUnlocked true.
constexpr std::uint8_t kSampleRecordTail[21] = {0x00, 0x00, 0x20, 0xC0, 0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B};

// Pairs with kSampleRecordTail: -2.5f has the bits 0xC0200000, written low byte first as 00 00 20
// C0. Change one and the other must follow.
PlayerData sampleRecord()
{
    PlayerData record;
    record.recordScore = -2.5f;
    record.gamesPlayed = true;
    record.newCharID = 3;
    record.pirateUnlocked = true;
    return record;
}

// Built from the byte tables alone and not by the encoder, so it can check the writer and the
// reader separately. The 21 tail bytes start at 349 and end exactly at 370, the stream's full
// size.
Bytes sampleStream()
{
    Bytes bytes(std::begin(kZeroRecordStream), std::end(kZeroRecordStream));
    std::copy(std::begin(kSampleRecordTail), std::end(kSampleRecordTail), bytes.begin() + 349);
    return bytes;
}

// The encoder returns a fixed-size array; as a vector it can be compared with the streams built by
// hand.
Bytes toBytes(const std::array<std::uint8_t, kSaveFileSize>& stream)
{
    return Bytes(stream.begin(), stream.end());
}

std::uint32_t bitsOf(float value)
{
    return bitCast<std::uint32_t>(value);
}

// Field-by-field comparison with floats compared bit for bit (NaN payloads and -0 included).
void expectSameRecord(const PlayerData& expected, const PlayerData& actual)
{
    // Plain float equality would call a NaN different from itself and -0 the same as 0, so the
    // bits are compared instead.
    EXPECT_EQ(bitsOf(expected.recordScore), bitsOf(actual.recordScore));
    EXPECT_EQ(expected.gamesPlayed, actual.gamesPlayed);
    EXPECT_EQ(expected.newCharID, actual.newCharID);
    EXPECT_EQ(expected.pirateUnlocked, actual.pirateUnlocked);
    EXPECT_EQ(expected.santaUnlocked, actual.santaUnlocked);
    EXPECT_EQ(expected.hipsterUnlocked, actual.hipsterUnlocked);
    EXPECT_EQ(expected.wizardUnlocked, actual.wizardUnlocked);
    EXPECT_EQ(expected.cowboyUnlocked, actual.cowboyUnlocked);
    EXPECT_EQ(expected.vikingUnlocked, actual.vikingUnlocked);
    EXPECT_EQ(expected.doctorUnlocked, actual.doctorUnlocked);
    EXPECT_EQ(expected.sumoUnlocked, actual.sumoUnlocked);
    EXPECT_EQ(expected.astronautUnlocked, actual.astronautUnlocked);
    EXPECT_EQ(expected.agile_coachUnlocked, actual.agile_coachUnlocked);
    EXPECT_EQ(expected.ninjaUnlocked, actual.ninjaUnlocked);
}

// The thirteen flags in file order, for loops that set one at a time.
constexpr bool PlayerData::*kFlags[] = {
    &PlayerData::gamesPlayed,       &PlayerData::pirateUnlocked,      &PlayerData::santaUnlocked,
    &PlayerData::hipsterUnlocked,   &PlayerData::wizardUnlocked,      &PlayerData::cowboyUnlocked,
    &PlayerData::vikingUnlocked,    &PlayerData::doctorUnlocked,      &PlayerData::sumoUnlocked,
    &PlayerData::astronautUnlocked, &PlayerData::agile_coachUnlocked, &PlayerData::ninjaUnlocked};
// Offsets of the flag values above, from the layout table (gamesPlayed 353, the unlocks 358 to 368).
constexpr std::size_t kFlagOffsets[] = {353, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368};

// ---- Crafting streams by hand ---------------------------------------------------------------------

void put32(Bytes& out, std::int32_t value)
{
    // The low byte goes first, so 11 becomes 0B 00 00 00 and -1 becomes FF FF FF FF. The value is
    // made unsigned before the shift, so no sign bits are dragged in.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// Writes the length as a single byte, which fits the format up to 127 characters. From 128 on the
// top bit would be set, and that bit marks a longer length prefix, as the damaged streams with FF
// length bytes show.
void putString(Bytes& out, const std::string& text)
{
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Nothing checks that the type code suits the value bytes; craftStream writes both exactly as
// given. The helpers below keep them in step.
struct CraftedMember
{
    std::string name;
    std::uint8_t primitiveType;
    Bytes value;
};

// 0x0B is the type code for a float here. The same byte where a record is expected ends the
// stream, so its meaning depends on its position.
CraftedMember craftedFloat(const std::string& name, float value)
{
    Bytes raw;
    put32(raw, bitCast<std::int32_t>(value));
    return {name, 0x0B, raw};
}
// 0x08 as a type code means a 32-bit integer; in front of a typed value in craftStream the same
// byte is a record marker.
CraftedMember craftedInt(const std::string& name, std::int32_t value)
{
    Bytes raw;
    put32(raw, value);
    return {name, 0x08, raw};
}
// A flag takes one byte, and it must be 0 or 1: the FlagValueNotZeroOrOne case shows that 2 is
// refused.
CraftedMember craftedFlag(const std::string& name, bool value)
{
    return {name, 0x01, {static_cast<std::uint8_t>(value ? 1 : 0)}};
}

// A stream with one class record of the given kind (0x05 with types and library, 0x04 with types
// only, 0x03 with library only and each value as a typed primitive record).
Bytes craftStream(std::uint8_t kind, const std::vector<CraftedMember>& members,
                  const std::string& className = "PlayerData")
{
    // The header takes 17 bytes: the record byte and four 32-bit numbers, namely the root id, the
    // header id and the two halves of the version.
    Bytes out = {0x00};
    // The root id must be the id given to the class record below, which is also 1.
    put32(out, 1);
    put32(out, -1);
    put32(out, 1);
    put32(out, 0);
    out.push_back(0x0C);
    put32(out, 7); // any library id, as long as the class names the same one
    putString(out, "SomeLibrary");
    out.push_back(kind);
    // The object's own id, matching the root id in the header. RootIdIsNotTheRecord breaks this
    // link on purpose.
    put32(out, 1);
    putString(out, className);
    put32(out, static_cast<std::int32_t>(members.size()));
    // All names come first, then all type codes, then all values. Each list follows the order of
    // members, and that shared order is the only thing tying a value to its name.
    for (const CraftedMember& m : members)
        putString(out, m.name);
    if (kind != 0x03)
    {
        // One zero per member marks it as primitive; the type codes that follow say which
        // primitive it is.
        for (std::size_t i = 0; i < members.size(); ++i)
            out.push_back(0x00);
        for (const CraftedMember& m : members)
            out.push_back(m.primitiveType);
    }
    // The library id closes the class description and must repeat the 7 declared above. Kind 0x04
    // has no such field, so writing it there would shift the values by four bytes.
    if (kind != 0x04)
        put32(out, 7);
    for (const CraftedMember& m : members)
    {
        // Kind 0x03 carries no type codes in its description, so each value brings its own: the
        // marker 08, the type code, then the raw bytes. A float takes six bytes this way instead
        // of four.
        if (kind == 0x03)
        {
            out.push_back(0x08);
            out.push_back(m.primitiveType);
        }
        out.insert(out.end(), m.value.begin(), m.value.end());
    }
    out.push_back(0x0B);
    return out;
}

// Every member with a distinct value, listed in reverse file order, and the record they stand for.
std::vector<CraftedMember> reversedMembers()
{
    // Two damaged streams depend on this order: withoutFirstMember drops ninjaUnlocked from the
    // front, and withWrongTypedValue expects recordScore at the very end.
    return {craftedFlag("ninjaUnlocked", true),     craftedFlag("agile_coachUnlocked", false),
            craftedFlag("astronautUnlocked", true), craftedFlag("sumoUnlocked", false),
            craftedFlag("doctorUnlocked", true),    craftedFlag("vikingUnlocked", true),
            craftedFlag("cowboyUnlocked", false),   craftedFlag("wizardUnlocked", false),
            craftedFlag("hipsterUnlocked", true),   craftedFlag("santaUnlocked", false),
            craftedFlag("pirateUnlocked", true),    craftedInt("newCharID", 11),
            craftedFlag("gamesPlayed", true),       craftedFloat("recordScore", -7.125f)};
}

// Written out by hand and not derived from reversedMembers, so any change there has to be repeated
// here. Flags that are false in the list are left at their default.
PlayerData reversedMembersRecord()
{
    PlayerData r;
    r.recordScore = -7.125f;
    r.gamesPlayed = true;
    r.newCharID = 11;
    r.pirateUnlocked = true;
    r.hipsterUnlocked = true;
    r.vikingUnlocked = true;
    r.doctorUnlocked = true;
    r.astronautUnlocked = true;
    r.ninjaUnlocked = true;
    return r;
}
} // namespace

// ---- Writing --------------------------------------------------------------------------------------

TEST(SaveFileFormat, AllZeroRecordGivesTheLayoutBytes)
{
    const auto stream = encodeSaveFile(PlayerData{});
    // Pins the size as a literal, so a changed kSaveFileSize cannot pass just because the table
    // and the encoder both follow it.
    ASSERT_EQ(stream.size(), 370u);
    for (std::size_t i = 0; i < kSaveFileSize; ++i)
        EXPECT_EQ(stream[i], kZeroRecordStream[i]) << "at offset " << i;
    // Checks the value bytes against plain zero as well, independently of the table. Byte 369 is
    // left out because it holds the end record.
    for (std::size_t i = 349; i <= 368; ++i)
        EXPECT_EQ(stream[i], 0x00) << "value byte " << i;
}

TEST(SaveFileFormat, SampleRecordGivesTheLayoutBytes)
{
    EXPECT_EQ(toBytes(encodeSaveFile(sampleRecord())), sampleStream());
}

// The layout table, range by range, so a wrong offset names the part that moved.
TEST(SaveFileFormat, EveryPartSitsAtItsOffset)
{
    // One stretch of the stream and where it must begin.
    struct Part
    {
        std::size_t offset;
        std::string bytes;
    };
    // These 70 characters are the length 0x46 at offset 22, and they put the class record at 23 +
    // 70 = 93.
    const std::string lib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The parts join without gaps from 0 to 370, so each offset is the previous one plus that
    // part's size, as in 113 + 1 + 11 = 125. Parts holding zero bytes give their length
    // explicitly, since a plain literal would stop at the first zero. The length byte is a
    // separate literal because a hex escape swallows any hex digits after it: joined to
    // "doctorUnlocked", \x0E would also take the d.
    const std::vector<Part> parts = {
        {0, std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17)},
        {17, std::string("\x0C\x02\x00\x00\x00\x46", 6)},
        {23, lib},
        {93, std::string("\x05\x01\x00\x00\x00\x0A", 6) + "PlayerData" + std::string("\x0E\x00\x00\x00", 4)},
        {113, "\x0B"
              "recordScore"},
        {125, "\x0B"
              "gamesPlayed"},
        {137, "\x09"
              "newCharID"},
        {147, "\x0E"
              "pirateUnlocked"},
        {162, "\x0D"
              "santaUnlocked"},
        {176, "\x0F"
              "hipsterUnlocked"},
        {192, "\x0E"
              "wizardUnlocked"},
        {207, "\x0E"
              "cowboyUnlocked"},
        {222, "\x0E"
              "vikingUnlocked"},
        {237, "\x0E"
              "doctorUnlocked"},
        {252, "\x0C"
              "sumoUnlocked"},
        {265, "\x11"
              "astronautUnlocked"},
        {283, "\x13"
              "agile_coachUnlocked"},
        {303, "\x0D"
              "ninjaUnlocked"},
        {317, std::string(14, '\x00')},
        {331, std::string("\x0B\x01\x08", 3) + std::string(11, '\x01')},
        {345, std::string("\x02\x00\x00\x00", 4)},
        {349, std::string(reinterpret_cast<const char*>(kSampleRecordTail), 21)},
    };
    // The sample record is used and not the zero one, so the last part also compares values other
    // than zero.
    const Bytes stream = toBytes(encodeSaveFile(sampleRecord()));
    for (const Part& part : parts)
    {
        SCOPED_TRACE("part at offset " + std::to_string(part.offset));
        // Stops the test before the iterators below could run past the end of the stream.
        ASSERT_LE(part.offset + part.bytes.size(), stream.size());
        EXPECT_EQ(std::string(stream.begin() + static_cast<std::ptrdiff_t>(part.offset),
                              stream.begin() + static_cast<std::ptrdiff_t>(part.offset + part.bytes.size())),
                  part.bytes);
    }
}

TEST(SaveFileFormat, EachFlagLandsOnItsOwnByte)
{
    // f indexes kFlags and kFlagOffsets together, so both must keep the same order and length.
    // With f = 1, pirateUnlocked is set and byte 358 alone may differ from the zero stream.
    for (std::size_t f = 0; f < std::size(kFlags); ++f)
    {
        SCOPED_TRACE("flag at offset " + std::to_string(kFlagOffsets[f]));
        PlayerData record;
        record.*kFlags[f] = true;
        const auto stream = encodeSaveFile(record);
        // Every byte is compared, not just the flag's own, so a flag that also disturbs another
        // byte is caught.
        for (std::size_t i = 0; i < kSaveFileSize; ++i)
            EXPECT_EQ(stream[i], i == kFlagOffsets[f] ? 0x01 : kZeroRecordStream[i]) << "at offset " << i;
    }
}

TEST(SaveFileFormat, NumbersAreLittleEndianAtTheirOffsets)
{
    PlayerData record;
    // Four different bytes, so any mix-up in their order shows.
    record.recordScore = bitCast<float>(0x11223344u);
    record.newCharID = -2; // FE FF FF FF
    const auto stream = encodeSaveFile(record);
    // The two numbers are not adjacent: byte 353 between them is gamesPlayed, which leaves
    // newCharID at the odd range 354 to 357.
    EXPECT_EQ(Bytes(stream.begin() + 349, stream.begin() + 353), (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(Bytes(stream.begin() + 354, stream.begin() + 358), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
}

// ---- Reading --------------------------------------------------------------------------------------

TEST(SaveFileFormat, ReadsTheLayoutBytes)
{
    // The stream comes from the tables and not from the encoder. A round trip alone would not
    // notice the writer and the reader sharing the same mistake.
    const Bytes stream = sampleStream();
    const Result<PlayerData> decoded = decodeSaveFile(stream);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    expectSameRecord(sampleRecord(), decoded.value());
}

TEST(SaveFileFormat, RoundTripKeepsEveryValueBitForBit)
{
    // Zeros, denormals, limits, infinities and NaNs, each with its exact bits. The score is stored
    // as raw bits, so none of them may be refused or normalised on the way.
    const float kFloats[] = {0.0f,
                             -0.0f,
                             -2.5f,
                             -11.034567f,
                             std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::denorm_min(),
                             bitCast<float>(0x00400001u), // a denormal with scattered bits
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             bitCast<float>(0xFFC01234u),  // negative quiet NaN with a payload
                             bitCast<float>(0x7F800001u)}; // signalling NaN
    const std::int32_t kIds[] = {
        0, 1, 11, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    // The fixed seed makes the flag patterns the same on each run, so a failure can be repeated.
    std::mt19937 flagBits(7);
    for (float score : kFloats)
        for (std::int32_t id : kIds)
        {
            SCOPED_TRACE("score bits " + std::to_string(bitsOf(score)) + ", id " + std::to_string(id));
            PlayerData record;
            record.recordScore = score;
            record.newCharID = id;
            // One draw per record, with bit f deciding kFlags[f]: a pattern whose low bits are 101
            // sets gamesPlayed and santaUnlocked and clears pirateUnlocked.
            const std::uint32_t pattern = flagBits();
            for (std::size_t f = 0; f < std::size(kFlags); ++f)
                record.*kFlags[f] = ((pattern >> f) & 1u) != 0;
            const auto stream = encodeSaveFile(record);
            const Result<PlayerData> decoded = decodeSaveFile(stream);
            ASSERT_TRUE(decoded.ok()) << decoded.error();
            expectSameRecord(record, decoded.value());
        }
}

TEST(SaveFileFormat, MembersInAnotherOrderLoadByName)
{
    // Besides the member order, the crafted stream has another library name and id than the
    // encoder writes. Loading it shows that the reader insists on neither.
    const Bytes stream = craftStream(0x05, reversedMembers());
    const Result<PlayerData> decoded = decodeSaveFile(stream);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    expectSameRecord(reversedMembersRecord(), decoded.value());
}

TEST(SaveFileFormat, OtherClassRecordKindsWithTheSameMembersLoad)
{
    for (std::uint8_t kind : {std::uint8_t{0x03}, std::uint8_t{0x04}})
    {
        SCOPED_TRACE("record kind " + std::to_string(kind));
        // The same members are laid out differently for each kind: 0x04 leaves out the library id,
        // while 0x03 leaves out the type codes and puts a type before each value. The decoded
        // record must not change.
        const Bytes stream = craftStream(kind, reversedMembers());
        const Result<PlayerData> decoded = decodeSaveFile(stream);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        expectSameRecord(reversedMembersRecord(), decoded.value());
    }
}

// ---- Damaged streams ------------------------------------------------------------------------------

namespace
{
// Overwrites in place, so the length and the later offsets stay as the layout table gives them.
// The caller must keep the patch inside the stream. The parameter is a copy, and the caller's
// stream is untouched.
Bytes patched(Bytes bytes, std::size_t offset, const Bytes& with)
{
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Replaces some bytes with a run of another length, so everything after it moves by the inserted
// size minus the removed count. Offsets from the layout table hold only up to the splice.
Bytes spliced(Bytes bytes, std::size_t offset, std::size_t removed, const Bytes& inserted)
{
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    // The position is worked out afresh, because erase invalidates iterators from the erased point
    // on.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), inserted.begin(), inserted.end());
    return bytes;
}

// In crafted streams (library "SomeLibrary") the class name starts here and the member count follows it.
constexpr std::ptrdiff_t kCraftedClassNameAt = 39;
// The class name's length byte and the ten letters of "PlayerData" make 11, so the count sits at
// 50. The 39 before it is 17 header bytes, 5 for the library record's type and id, 12 for
// "SomeLibrary" with its length, and 5 for the class record's type and id. Another library or
// class name moves these offsets.
constexpr std::ptrdiff_t kCraftedMemberCountAt = kCraftedClassNameAt + 11;

// craftStream writes the reduced count, 13, so the stream agrees with itself and only lacks
// ninjaUnlocked. The reader must object at the count.
Bytes withoutFirstMember()
{
    std::vector<CraftedMember> members = reversedMembers();
    members.erase(members.begin());
    return craftStream(0x05, members);
}

// Drops the end byte at 369 and appends the class record again from 93, end byte included. The
// second object therefore begins at 369, where the reader should have found the end.
Bytes withSecondObject()
{
    const Bytes stream = sampleStream();
    Bytes out(stream.begin(), stream.end() - 1);
    out.insert(out.end(), stream.begin() + 93, stream.end());
    return out;
}

// Keeps the header and the library record, then ends the stream at 93, where the class record
// would have begun.
Bytes withoutRecord()
{
    const Bytes stream = sampleStream();
    Bytes out(stream.begin(), stream.begin() + 93);
    out.push_back(0x0B);
    return out;
}

Bytes withWrongTypedValue()
{
    // The last value record is recordScore's (the members are reversed): 08, type, 4 bytes, then the end.
    Bytes stream = craftStream(0x03, reversedMembers());
    // Counting back from the end, one byte is the end record and four are the score, so the sixth
    // is the type code. It now announces an integer where the member has to be a float.
    stream[stream.size() - 6] = 0x08;
    return stream;
}

// One way to break a stream, with what the reader must report about it.
struct DamagedCase
{
    // Becomes part of the test's name, so it must be unique and use only letters and digits.
    const char* name;
    // A function and not the bytes themselves, so each stream is built only when its test runs.
    // The lambdas in the table capture nothing, which lets them convert to this pointer.
    Bytes (*make)();
    std::ptrdiff_t offset; // where the reader must say the stream breaks; negative counts from the end
    // Set just for the cases where the stream names a class other than PlayerData, which the
    // reader reports separately from other damage.
    bool otherClass = false;
};

// The expected offset is where the faulty item starts, which need not be the changed byte.
// UnknownMember changes byte 124 but is reported at 113, where that name's length byte stands, and
// a wrong root id is noticed only at 94, when the class record gives its own id.
const DamagedCase kDamagedCases[] = {
    {"EmptyFile", [] { return Bytes{}; }, 0},
    {"PlainText", [] { return Bytes{'h', 'i', 'g', 'h', ' ', 's', 'c', 'o', 'r', 'e'}; }, 0},
    {"StartsWithAnotherRecord", [] { return patched(sampleStream(), 0, {0x0C}); }, 0},
    {"OtherVersion", [] { return patched(sampleStream(), 9, {0x02}); }, 9},
    {"RootIdIsNotTheRecord", [] { return patched(sampleStream(), 1, {0x07}); }, 94},
    {"UnknownRecordType", [] { return patched(sampleStream(), 17, {0x2A}); }, 17},
    {"ClassRecordWithoutLibraryOrTypes", [] { return patched(sampleStream(), 93, {0x02}); }, 93},
    {"AnotherClass",
     [] {
         // Ten letters like "PlayerData", so the length byte at 98 still fits and the name is the
         // only thing wrong.
         return patched(sampleStream(), 99, {'E', 'n', 'e', 'm', 'y', 'D', 'a', 't', 'a', 'X'});
     },
     98, true},
    {"AnotherClassOfOtherLength", [] { return craftStream(0x05, reversedMembers(), "Settings"); }, kCraftedClassNameAt,
     true},
    {"UnknownMember", [] { return patched(sampleStream(), 124, {'f'}); }, 113},
    {"MemberTwice",
     [] {
         // Both names have eleven letters, so gamesPlayed turns into a second recordScore without
         // moving anything. The repeat is reported at 125, the second name's length byte.
         return patched(sampleStream(), 126, {'r', 'e', 'c', 'o', 'r', 'd', 'S', 'c', 'o', 'r', 'e'});
     },
     125},
    {"MemberMissing", withoutFirstMember, kCraftedMemberCountAt},
    {"MemberCountHuge",
     [] {
         // The largest 32-bit count, 2147483647. It must be refused at the count itself, before
         // names are read or room is made for them.
         return patched(sampleStream(), 109, {0xFF, 0xFF, 0xFF, 0x7F});
     },
     109},
    {"MemberCountNegative",
     [] {
         return patched(sampleStream(), 109, {0xFF, 0xFF, 0xFF, 0xFF});
     },
     109},
    {"MemberCountFifteen", [] { return patched(sampleStream(), 109, {0x0F}); }, 109},
    {"StringLengthHuge",
     [] {
         // Length bytes carry seven bits each, lowest first, and the top bit says that another
         // follows. These five give 2147483647, a properly formed length far beyond what the
         // stream holds.
         return spliced(sampleStream(), 22, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x07});
     },
     22},
    {"StringLengthPrefixTooLong",
     [] {
         // Five bytes are enough for a 32-bit length, yet the fifth one here still announces a
         // sixth.
         return spliced(sampleStream(), 22, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
     },
     22},
    {"StringRunsPastTheEnd",
     [] {
         // FF 03 means 127 + 3 * 128 = 511 characters, more than the whole stream has. The length
         // itself is well formed, so only the check against the remaining bytes can refuse it.
         return spliced(sampleStream(), 98, 1, {0xFF, 0x03});
     },
     98},
    {"MemberNotPrimitive", [] { return patched(sampleStream(), 317, {0x01}); }, 317},
    {"ScoreWrittenAsInteger", [] { return patched(sampleStream(), 331, {0x08}); }, 331},
    {"FlagWrittenAsByte", [] { return patched(sampleStream(), 344, {0x02}); }, 344},
    {"ClassInUndeclaredLibrary", [] { return patched(sampleStream(), 345, {0x03}); }, 345},
    {"LibraryDeclaredTwice",
     [] {
         // A whole second library record, seven bytes long, that declares id 2 again under the
         // name "x". The record type at 93 is allowed there, so the error belongs to the repeated
         // id at 94.
         return spliced(sampleStream(), 93, 0, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'x'});
     },
     94},
    {"FlagValueNotZeroOrOne", [] { return patched(sampleStream(), 358, {0x02}); }, 358},
    {"TypedValueOfWrongType", withWrongTypedValue, -6},
    {"SecondObject", withSecondObject, 369},
    {"NoRecordBeforeTheEnd", withoutRecord, 93},
    {"NoEndRecord",
     []
     {
         // Without its last byte the stream is 369 long, so the reported offset is one past the
         // last byte present.
         Bytes s = sampleStream();
         s.pop_back();
         return s;
     },
     369},
};

// Needs no members; it only hands each table row to the test below.
class SaveFileFormatDamaged : public testing::TestWithParam<DamagedCase>
{
};
} // namespace

TEST_P(SaveFileFormatDamaged, GivesNoRecordAndNamesTheOffset)
{
    const DamagedCase& c = GetParam();
    const Bytes stream = c.make();
    // A negative offset is added to the stream's size, so -6 names the sixth byte from the end
    // without writing out the crafted stream's length.
    const auto expectedOffset =
        static_cast<std::size_t>(c.offset >= 0 ? c.offset : static_cast<std::ptrdiff_t>(stream.size()) + c.offset);

    const SaveFileDecoding decoded = decodeSaveFileDetailed(stream);
    EXPECT_FALSE(decoded.record.has_value());
    EXPECT_EQ(decoded.errorOffset, expectedOffset) << decoded.error;
    EXPECT_EQ(decoded.otherClass, c.otherClass) << decoded.error;
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the offset.
    EXPECT_EQ(decoded.error.rfind("byte " + std::to_string(expectedOffset) + ": ", 0), 0u) << decoded.error;

    // The short form must refuse the same stream with the very same message, so callers of either
    // one see the same reason.
    const Result<PlayerData> result = decodeSaveFile(stream);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), decoded.error);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileFormatDamaged, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileFormat, TheReaderStopsAtTheEndRecordAndCountsWhatFollows)
{
    const Bytes stream = sampleStream();
    // The tails are picked to tempt a reader that goes on: a byte that starts a header, two more
    // end records, a long run of FF and a complete second stream.
    for (const Bytes& tail : {Bytes{0x00}, Bytes{0x0B, 0x0B}, Bytes(630, 0xFF), stream})
    {
        Bytes bytes = stream;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        const SaveFileDecoding decoded = decodeSaveFileDetailed(bytes);
        ASSERT_TRUE(decoded.record.has_value()) << decoded.error;
        expectSameRecord(sampleRecord(), *decoded.record);
        // The bytes after the end record do not spoil the load, but their number has to be
        // reported exactly.
        EXPECT_EQ(decoded.ignoredBytes, tail.size());
    }
    EXPECT_EQ(decodeSaveFileDetailed(stream).ignoredBytes, 0u);
}

TEST(SaveFileFormat, EveryShortenedStreamIsRefused)
{
    const Bytes stream = sampleStream();
    // Goes from the empty stream to 369 bytes, where just the end record is missing. No cut may
    // pass as a complete record.
    for (std::size_t length = 0; length < stream.size(); ++length)
    {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        // A copy of exactly this length, so the sanitizer catches any read past the end.
        const Bytes prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        const SaveFileDecoding decoded = decodeSaveFileDetailed(prefix);
        EXPECT_FALSE(decoded.record.has_value());
        EXPECT_FALSE(decoded.error.empty());
        // The offset may equal the length, meaning that the stream broke off at its end, but it
        // may not point further.
        EXPECT_LE(decoded.errorOffset, length);
    }
}

TEST(SaveFileFormat, RandomBytesNeverCrash)
{
    std::mt19937 random(20240611);
    for (int i = 0; i < 3000; ++i)
    {
        // Lengths from 0 to 599 cover empty input as well as streams longer than a real save.
        Bytes bytes(random() % 600);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        if (i % 2 == 0 && !bytes.empty())
            bytes[0] = 0x00; // get past the header check half the time
        const SaveFileDecoding decoded = decodeSaveFileDetailed(bytes);
        // Two bools that must differ: either there is a record and no error text, or an error text
        // and no record.
        ASSERT_NE(decoded.record.has_value(), !decoded.error.empty()) << "iteration " << i;
        ASSERT_LE(decoded.errorOffset, bytes.size()) << "iteration " << i;
    }
}

TEST(SaveFileFormat, SingleByteMutationsGiveARecordOrAnError)
{
    std::mt19937 random(777);
    const Bytes original = sampleStream();
    int decodedCount = 0;
    for (int i = 0; i < 5000; ++i)
    {
        Bytes bytes = original;
        const std::size_t at = random() % bytes.size();
        // The new value can happen to be the old one, so some rounds decode an unchanged stream.
        bytes[at] = static_cast<std::uint8_t>(random());
        const SaveFileDecoding decoded = decodeSaveFileDetailed(bytes);
        SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(bytes[at]));
        ASSERT_NE(decoded.record.has_value(), !decoded.error.empty());
        ASSERT_LE(decoded.errorOffset, bytes.size());
        // The library's name and the header id carry no meaning for the record; the score takes any bits.
        const bool harmless = (at >= 5 && at < 9) || (at >= 23 && at < 93) || (at >= 349 && at < 353);
        // Only these bytes are sure to leave the stream loadable. A change elsewhere may load or
        // fail, so there the test asks only that the result is consistent and the offset within
        // bounds.
        if (harmless)
        {
            EXPECT_TRUE(decoded.record.has_value()) << decoded.error;
        }
        decodedCount += decoded.record.has_value() ? 1 : 0;
    }
    // Shows that the loop reached streams that load; a reader refusing everything would satisfy
    // the two ASSERT checks above.
    EXPECT_GT(decodedCount, 0);
}
} // namespace deepshaft
