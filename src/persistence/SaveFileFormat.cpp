// Save stream writer and reader.
// Sections: 1. record kinds and the member table  2. writer  3. bounded byte reader  4. stream reader
#include "persistence/SaveFileFormat.h"

#include "platform/core/Assert.h"
#include "platform/core/BitCast.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace deepshaft
{
namespace
{
// ---- 1. Record kinds and the member table -------------------------------------------------------

enum RecordType : std::uint8_t
{
    kHeader = 0x00,
    kClassWithMembers = 0x03,               // class info and library id; each value is a typed record
    kSystemClassWithMembersAndTypes = 0x04, // class info and member types, no library
    kClassWithMembersAndTypes = 0x05,       // class info, member types and library id: what the game writes
    kMemberPrimitiveTyped = 0x08,           // a primitive value with its type in front
    kMessageEnd = 0x0B,
    kBinaryLibrary = 0x0C,
};

enum PrimitiveType : std::uint8_t
{
    kBoolean = 0x01,
    kInt32 = 0x08,
    kSingle = 0x0B,
};

constexpr std::uint8_t kBinaryTypePrimitive = 0x00;

constexpr std::int32_t kRootObjectId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::string_view kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kClassName = "PlayerData";

// One member of the save record: its name in the file, its primitive type and the field it fills.
// Exactly one of the three field pointers is set, the one matching the type.
struct Member
{
    std::string_view name;
    PrimitiveType type;
    float PlayerData::*single;
    bool PlayerData::*flag;
    std::int32_t PlayerData::*integer;
};

constexpr Member single(std::string_view name, float PlayerData::*field)
{
    return {name, kSingle, field, nullptr, nullptr};
}
constexpr Member flag(std::string_view name, bool PlayerData::*field)
{
    return {name, kBoolean, nullptr, field, nullptr};
}
constexpr Member integer(std::string_view name, std::int32_t PlayerData::*field)
{
    return {name, kInt32, nullptr, nullptr, field};
}

// The record's members in file order.
constexpr std::array<Member, 14> kMembers = {
    single("recordScore", &PlayerData::recordScore),
    flag("gamesPlayed", &PlayerData::gamesPlayed),
    integer("newCharID", &PlayerData::newCharID),
    flag("pirateUnlocked", &PlayerData::pirateUnlocked),
    flag("santaUnlocked", &PlayerData::santaUnlocked),
    flag("hipsterUnlocked", &PlayerData::hipsterUnlocked),
    flag("wizardUnlocked", &PlayerData::wizardUnlocked),
    flag("cowboyUnlocked", &PlayerData::cowboyUnlocked),
    flag("vikingUnlocked", &PlayerData::vikingUnlocked),
    flag("doctorUnlocked", &PlayerData::doctorUnlocked),
    flag("sumoUnlocked", &PlayerData::sumoUnlocked),
    flag("astronautUnlocked", &PlayerData::astronautUnlocked),
    flag("agile_coachUnlocked", &PlayerData::agile_coachUnlocked),
    flag("ninjaUnlocked", &PlayerData::ninjaUnlocked),
};

// ---- 2. Writer ------------------------------------------------------------------------------------

class StreamWriter
{
  public:
    explicit StreamWriter(std::array<std::uint8_t, kSaveFileSize>& out) : out_(out) {}

    void byte(std::uint8_t value)
    {
        DS_ASSERT(pos_ < out_.size(), "save stream longer than its fixed size");
        if (pos_ < out_.size())
            out_[pos_++] = value;
    }

    void int32(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<std::uint8_t>(bits >> shift));
    }

    // Length in groups of 7 bits, lowest first, high bit on every byte but the last; then the bytes.
    void string(std::string_view text)
    {
        std::size_t length = text.size();
        while (length >= 0x80)
        {
            byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        byte(static_cast<std::uint8_t>(length));
        for (char c : text)
            byte(static_cast<std::uint8_t>(c));
    }

    std::size_t position() const { return pos_; }

  private:
    std::array<std::uint8_t, kSaveFileSize>& out_;
    std::size_t pos_ = 0;
};

// ---- 3. Bounded byte reader -----------------------------------------------------------------------

// Reads little-endian fields from the input and remembers the first failure with its offset.
// Every read checks the bytes left first, so nothing is ever read or allocated past the input.
class ByteReader
{
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }
    bool failed() const { return failed_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& error() const { return error_; }

    // Records the first failure only; later ones are consequences of it.
    bool fail(std::size_t offset, const std::string& what)
    {
        if (!failed_)
        {
            failed_ = true;
            errorOffset_ = offset;
            error_ = "byte " + std::to_string(offset) + ": " + what;
        }
        return false;
    }

    std::optional<std::uint8_t> byte(const char* what)
    {
        if (!has(1, "before", what))
            return std::nullopt;
        return bytes_[pos_++];
    }

    std::optional<std::int32_t> int32(const char* what)
    {
        if (!has(4, "inside", what))
            return std::nullopt;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    // A length-prefixed string, viewed in place. The prefix is at most five 7-bit groups holding a
    // non-negative 32-bit count, and the count must fit in the bytes left.
    std::optional<std::string_view> string(const char* what)
    {
        if (failed_)
            return std::nullopt;
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        for (int group = 0;; ++group)
        {
            const std::optional<std::uint8_t> b = byte(what);
            if (!b)
                return std::nullopt;
            if (group == 4 && (*b & 0xF8) != 0)
            {
                fail(start, std::string("the length prefix of the ") + what + " is malformed");
                return std::nullopt;
            }
            length |= static_cast<std::uint32_t>(*b & 0x7F) << (7 * group);
            if ((*b & 0x80) == 0)
                break;
        }
        if (length > left())
        {
            fail(start, std::string("the ") + what + " of " + std::to_string(length) + " bytes runs past the end (" +
                            std::to_string(left()) + " bytes left)");
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(bytes_.data() + pos_);
        pos_ += length;
        return std::string_view(text, length);
    }

  private:
    // Whether nothing has failed and `count` more bytes are there; when they are not, the file ends
    // `where` ("before", "inside") the field.
    bool has(std::size_t count, const char* where, const char* what)
    {
        if (failed_)
            return false;
        if (left() < count)
            return fail(pos_, std::string("the file ends ") + where + " the " + what);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::size_t errorOffset_ = 0;
    std::string error_;
};

std::string hexByte(std::uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// A name from the file, fit for a log line: printable ASCII kept, anything else escaped, long names cut.
std::string printable(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < 48; ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x20 && c < 0x7F && c != '\'')
            out += static_cast<char>(c);
        else
            out += "\\x" + hexByte(c).substr(2);
    }
    if (name.size() > 48)
        out += "...";
    return out;
}

// ---- 4. Stream reader -----------------------------------------------------------------------------

class StreamReader
{
  public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    SaveFileDecoding read()
    {
        SaveFileDecoding result;
        if (readStream() && !in_.failed())
        {
            result.record = record_;
            result.ignoredBytes = in_.left();
            return result;
        }
        result.error = in_.error();
        result.errorOffset = in_.errorOffset();
        result.otherClass = otherClass_;
        return result;
    }

  private:
    bool readStream()
    {
        // 1. The header comes first and names the root object.
        if (in_.left() == 0)
            return in_.fail(0, "the file is empty");
        const std::optional<std::uint8_t> first = in_.byte("header record");
        if (!first)
            return false;
        if (*first != kHeader)
            return in_.fail(0, "the stream starts with record type " + hexByte(*first) + ", not a header");
        const std::optional<std::int32_t> rootId = in_.int32("root object id");
        const std::optional<std::int32_t> headerId = in_.int32("header id");
        const std::size_t versionAt = in_.position();
        const std::optional<std::int32_t> major = in_.int32("major version");
        const std::optional<std::int32_t> minor = in_.int32("minor version");
        if (!rootId || !headerId || !major || !minor)
            return false;
        if (*major != kMajorVersion || *minor != kMinorVersion)
            return in_.fail(versionAt,
                            "stream version " + std::to_string(*major) + "." + std::to_string(*minor) + " is not 1.0");
        rootId_ = *rootId;

        // 2. Libraries and the one record object, in any order that declares a library before its use,
        // up to the end record.
        for (;;)
        {
            const std::size_t at = in_.position();
            const std::optional<std::uint8_t> type = in_.byte("next record (no end record)");
            if (!type)
                return false;
            switch (*type)
            {
            case kBinaryLibrary:
                if (!readLibrary())
                    return false;
                break;
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembers:
                if (haveRecord_)
                    return in_.fail(at, "a second object; a save file holds one record");
                if (!readRecord(*type))
                    return false;
                haveRecord_ = true;
                break;
            case kMessageEnd:
                return finish();
            default:
                return in_.fail(at, "record type " + hexByte(*type) + " does not belong in a save file");
            }
        }
    }

    bool finish()
    {
        // 3. The root object must have been met. The stream ends here: bytes after the end record (a
        // longer file cut short by some other program, say) are none of the record's.
        if (!haveRecord_)
            return in_.fail(in_.position() - 1, "the stream ends without a save record");
        return true;
    }

    bool readLibrary()
    {
        const std::size_t at = in_.position();
        const std::optional<std::int32_t> id = in_.int32("library id");
        const std::optional<std::string_view> name = in_.string("library name");
        if (!id || !name)
            return false;
        if (std::find(libraries_.begin(), libraries_.end(), *id) != libraries_.end())
            return in_.fail(at, "library id " + std::to_string(*id) + " is declared twice");
        // Each library record takes at least six bytes, so this list stays smaller than the input.
        libraries_.push_back(*id);
        return true;
    }

    bool readRecord(std::uint8_t kind)
    {
        const bool hasTypes = kind != kClassWithMembers;
        const bool hasLibrary = kind != kSystemClassWithMembersAndTypes;

        // 1. The object must be the root the header names, and of the save record's class.
        const std::size_t idAt = in_.position();
        const std::optional<std::int32_t> objectId = in_.int32("object id");
        if (!objectId)
            return false;
        if (*objectId != rootId_)
            return in_.fail(idAt, "object id " + std::to_string(*objectId) + " is not the root object id " +
                                      std::to_string(rootId_));
        const std::size_t nameAt = in_.position();
        const std::optional<std::string_view> className = in_.string("class name");
        if (!className)
            return false;
        if (*className != kClassName)
        {
            otherClass_ = true;
            return in_.fail(nameAt, "the root object is of class '" + printable(*className) + "', not " +
                                        std::string(kClassName));
        }

        // 2. The member count: checked against the bytes left before anything depends on it.
        const std::size_t countAt = in_.position();
        const std::optional<std::int32_t> count = in_.int32("member count");
        if (!count)
            return false;
        if (*count < 0 || static_cast<std::size_t>(*count) > in_.left())
            return in_.fail(countAt, "member count " + std::to_string(*count) + " does not fit in the " +
                                         std::to_string(in_.left()) + " bytes left");
        if (static_cast<std::size_t>(*count) != kMembers.size())
            return in_.fail(countAt, "member count " + std::to_string(*count) + "; a save record has " +
                                         std::to_string(kMembers.size()));

        // 3. Member names: each a known one, none twice. With the count fixed, none is missing either.
        std::array<std::size_t, kMembers.size()> order{};
        std::array<bool, kMembers.size()> seen{};
        for (std::size_t& member : order)
        {
            const std::size_t at = in_.position();
            const std::optional<std::string_view> name = in_.string("member name");
            if (!name)
                return false;
            const auto known =
                std::find_if(kMembers.begin(), kMembers.end(), [&](const Member& m) { return m.name == *name; });
            if (known == kMembers.end())
                return in_.fail(at, "unknown member '" + printable(*name) + "'");
            member = static_cast<std::size_t>(known - kMembers.begin());
            if (seen[member])
                return in_.fail(at, "member '" + std::string(known->name) + "' appears twice");
            seen[member] = true;
        }

        // 4. Member types: every member a primitive of the field's own type.
        if (hasTypes)
        {
            for (std::size_t member : order)
            {
                const std::size_t at = in_.position();
                const std::optional<std::uint8_t> binaryType = in_.byte("member binary type");
                if (!binaryType)
                    return false;
                if (*binaryType != kBinaryTypePrimitive)
                    return in_.fail(at, "member '" + std::string(kMembers[member].name) + "' has binary type " +
                                            hexByte(*binaryType) + ", not primitive");
            }
            for (std::size_t member : order)
                if (!expectPrimitiveType(member))
                    return false;
        }

        // 5. The library the class belongs to must have been declared before.
        if (hasLibrary)
        {
            const std::size_t at = in_.position();
            const std::optional<std::int32_t> library = in_.int32("library id of the class");
            if (!library)
                return false;
            if (std::find(libraries_.begin(), libraries_.end(), *library) == libraries_.end())
                return in_.fail(at, "library id " + std::to_string(*library) + " was not declared");
        }

        // 6. Values in the order of the member list, each assigned to its field by name.
        for (std::size_t member : order)
        {
            if (!hasTypes)
            {
                const std::size_t at = in_.position();
                const std::optional<std::uint8_t> recordType = in_.byte("member value record");
                if (!recordType)
                    return false;
                if (*recordType != kMemberPrimitiveTyped)
                    return in_.fail(at, "member '" + std::string(kMembers[member].name) + "' holds record type " +
                                            hexByte(*recordType) + ", not a primitive value");
                if (!expectPrimitiveType(member))
                    return false;
            }
            if (!readValue(kMembers[member]))
                return false;
        }
        return true;
    }

    bool expectPrimitiveType(std::size_t member)
    {
        const std::size_t at = in_.position();
        const std::optional<std::uint8_t> type = in_.byte("member primitive type");
        if (!type)
            return false;
        if (*type != kMembers[member].type)
            return in_.fail(at, "member '" + std::string(kMembers[member].name) + "' has primitive type " +
                                    hexByte(*type) + ", expected " + hexByte(kMembers[member].type));
        return true;
    }

    bool readValue(const Member& member)
    {
        const std::size_t at = in_.position();
        switch (member.type)
        {
        case kSingle:
        {
            const std::optional<std::int32_t> bits = in_.int32("value of a float member");
            if (!bits)
                return false;
            record_.*member.single = bitCast<float>(*bits);
            return true;
        }
        case kInt32:
        {
            const std::optional<std::int32_t> value = in_.int32("value of an integer member");
            if (!value)
                return false;
            record_.*member.integer = *value;
            return true;
        }
        case kBoolean:
        {
            const std::optional<std::uint8_t> value = in_.byte("value of a flag member");
            if (!value)
                return false;
            if (*value > 1)
                return in_.fail(at, "member '" + std::string(member.name) + "' holds " + hexByte(*value) +
                                        ", not a flag (0x00 or 0x01)");
            record_.*member.flag = *value == 1;
            return true;
        }
        }
        return in_.fail(at, "member of an unknown type");
    }

    ByteReader in_;
    std::int32_t rootId_ = 0;
    std::vector<std::int32_t> libraries_;
    bool haveRecord_ = false;
    bool otherClass_ = false;
    PlayerData record_;
};
} // namespace

std::array<std::uint8_t, kSaveFileSize> encodeSaveFile(const PlayerData& record)
{
    std::array<std::uint8_t, kSaveFileSize> bytes{};
    StreamWriter out(bytes);

    // 1. Header: the root object is the record, id 1.
    out.byte(kHeader);
    out.int32(kRootObjectId);
    out.int32(kHeaderId);
    out.int32(kMajorVersion);
    out.int32(kMinorVersion);

    // 2. The library the record's class belongs to, id 2, before the class that refers to it.
    out.byte(kBinaryLibrary);
    out.int32(kLibraryId);
    out.string(kLibraryName);

    // 3. The class record: id, name, member names, member types, library.
    out.byte(kClassWithMembersAndTypes);
    out.int32(kRootObjectId);
    out.string(kClassName);
    out.int32(static_cast<std::int32_t>(kMembers.size()));
    for (const Member& member : kMembers)
        out.string(member.name);
    for (std::size_t i = 0; i < kMembers.size(); ++i)
        out.byte(kBinaryTypePrimitive);
    for (const Member& member : kMembers)
        out.byte(member.type);
    out.int32(kLibraryId);

    // 4. The values, raw and in member order.
    for (const Member& member : kMembers)
    {
        if (member.type == kSingle)
            out.int32(bitCast<std::int32_t>(record.*member.single));
        else if (member.type == kInt32)
            out.int32(record.*member.integer);
        else
            out.byte(record.*member.flag ? 0x01 : 0x00);
    }

    // 5. End of the stream.
    out.byte(kMessageEnd);
    DS_ASSERT(out.position() == kSaveFileSize, "save stream shorter than its fixed size");
    return bytes;
}

SaveFileDecoding decodeSaveFileDetailed(std::span<const std::uint8_t> bytes)
{
    return StreamReader(bytes).read();
}

Result<PlayerData> decodeSaveFile(std::span<const std::uint8_t> bytes)
{
    SaveFileDecoding decoded = decodeSaveFileDetailed(bytes);
    if (decoded.record)
        return *decoded.record;
    return Error{decoded.error};
}
} // namespace deepshaft
