// A run shared in a link: base64url with the URL-safe alphabet and no padding, the same bytes back from any
// length, a clear refusal for text no encoder writes, and a download in place of a link past 64 KB.
#include "app/ReplayShare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace deepshaft
{
namespace
{
std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(ReplayShare, BytesBecomeTheUrlSafeLettersWithoutPadding)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        {bytesOf(""), ""},
        {bytesOf("f"), "Zg"},
        {bytesOf("fo"), "Zm8"},
        {bytesOf("foo"), "Zm9v"},
        {bytesOf("foob"), "Zm9vYg"},
        {bytesOf("fooba"), "Zm9vYmE"},
        {bytesOf("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF}, "-_8"},
        {{0x00, 0x00, 0x00}, "AAAA"},
        {bytesOf("DSRP"), "RFNSUA"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64UrlEncode(c.bytes), c.text);
        const auto back = base64UrlDecode(c.text);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value(), c.bytes);
    }
    const auto padded = base64UrlDecode("Zm8=");
    ASSERT_TRUE(padded) << "padding some apps add is taken";
    EXPECT_EQ(padded.value(), bytesOf("fo"));
}

TEST(ReplayShare, EveryLengthAndEveryByteComesBackTheSame)
{
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= 300; ++length)
    {
        std::vector<std::uint8_t> bytes(length);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        const std::string text = base64UrlEncode(bytes);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        const auto back = base64UrlDecode(text);
        ASSERT_TRUE(back) << length << ": " << back.error();
        EXPECT_EQ(back.value(), bytes) << length;
    }
}

TEST(ReplayShare, TextNoEncoderWritesIsRefusedWithWhere)
{
    struct Case
    {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"Zm9v+w", "letter 5"},                 // the other alphabet's '+'
        {"Zm/v", "letter 3"},                   // and its '/'
        {"Zm 9v", "letter 3"},                  // a space a mail app put in
        {"Zm9vY", "too long or too short (5)"}, // no length of bytes gives five letters
        {"Z", "too long or too short (1)"},
        {"Zg=a", "letter 3"},       // padding in the middle
        {"Zm9v===", "letter 5"},    // more padding than any encoding has
        {"Zh", "bits no encoder"},  // "f" is Zg: the last letter's low bits must be 0
        {"Zm9", "bits no encoder"}, // "fo" is Zm8
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto refused = base64UrlDecode(c.text);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find(c.says), std::string::npos) << refused.error();
    }
}

TEST(ReplayShare, ALinkHoldsUpTo64KilobytesAndALargerRunIsADownload)
{
    EXPECT_EQ(shareKindOf(0), ReplayShareKind::Link);
    EXPECT_EQ(shareKindOf(kLargestLinkedReplay), ReplayShareKind::Link);
    EXPECT_EQ(shareKindOf(kLargestLinkedReplay + 1), ReplayShareKind::Download);
    EXPECT_EQ(kLargestLinkedReplay, 65536u);
}
} // namespace
} // namespace deepshaft
