// A recorded run as the page shares it. A file of at most kLargestLinkedReplay bytes travels in a link, the page's
// address followed by "#replay=" and the file's bytes in base64url (the URL-safe alphabet, no padding); a larger
// one is offered as a file to download, since links that long are cut short by the apps that carry them.
#pragma once
#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace deepshaft
{
constexpr std::string_view kReplayLinkMark = "#replay=";
constexpr std::size_t kLargestLinkedReplay = 64 * 1024;

enum class ReplayShareKind
{
    Link,
    Download
};
ReplayShareKind shareKindOf(std::size_t fileBytes);

// Letters A-Z a-z 0-9 - _, four for every three bytes, none for padding.
std::string base64UrlEncode(std::span<const std::uint8_t> bytes);
// The bytes back; refused with the position of the first letter that cannot be one (another alphabet's '+' or '/',
// a space, a length no encoding has). One or two '=' of padding at the end are taken, as some apps add them.
Result<std::vector<std::uint8_t>> base64UrlDecode(std::string_view text);
} // namespace deepshaft
