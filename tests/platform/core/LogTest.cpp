// Log lines as the executables print them: outside text cannot put raw control bytes on the terminal.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace deepshaft
{
TEST(Log, PrintableTextKeepsUtf8AndEscapesEverythingElse)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain text: 1/2 [ok]", "plain text: 1/2 [ok]"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"}, // 2, 3, 4 bytes
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\r\n\t\x7f", "\\x1B[2J\\x0D\\x0A\\x09\\x7F"},
        {"\xff\xfe", "\\xFF\\xFE"},                   // never UTF-8
        {"\xc3", "\\xC3"},                            // cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                   // overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xe2\x82", "\\xE2\\x82"},                   // three-byte form cut short
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(printableText(text), shown);
    EXPECT_EQ(formatLogLine({LogLevel::Error, "bad name '\x01'"}), "error: bad name '\\x01'");
}
} // namespace deepshaft
