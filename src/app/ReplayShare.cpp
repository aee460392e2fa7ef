/*
 * Chooses between link and download by file size, and turns replay bytes into link letters and
 * back. The decoder's table is built from the encoder's alphabet at compile time, so the two
 * cannot disagree.
 */
#include "app/ReplayShare.h"

#include <array>

namespace deepshaft
{
namespace
{
// A letter's position is its 6-bit value, 'A' being 0 and '_' 63; another order would make
// existing links decode to other bytes.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Has an entry for each value of an unsigned char, so any input byte can index it; -1 marks those
// outside the alphabet.
constexpr std::array<std::int8_t, 256> valuesOfLetters()
{
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = valuesOfLetters();
} // namespace

ReplayShareKind shareKindOf(std::size_t fileBytes)
{
    return fileBytes <= kLargestLinkedReplay ? ReplayShareKind::Link : ReplayShareKind::Download;
}

std::string base64UrlEncode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // The exact length, rounded up: 1, 2 and 3 bytes give 2, 3 and 4 letters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += kAlphabet[(group >> shift) & 63];
    }
    // One byte left makes two letters, two bytes make three.
    const std::size_t left = bytes.size() - i;
    if (left > 0)
    {
        // The missing bytes count as 0, which leaves the last letter's spare bits 0 as the decoder
        // demands. The single byte 255 gives values 63 and 48, written "_w".
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (left == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        if (left == 2)
            text += kAlphabet[(group >> 6) & 63];
    }
    return text;
}

Result<std::vector<std::uint8_t>> base64UrlDecode(std::string_view text)
{
    std::size_t letters = text.size();
    // Drops at most two; a third '=' stays and is refused as a letter.
    for (int pad = 0; pad < 2 && letters > 0 && text[letters - 1] == '='; ++pad)
        --letters;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(letters * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < letters; ++i)
    {
        const std::int8_t value = kValues[static_cast<unsigned char>(text[i])];
        if (value < 0)
            return Error{"the link's letter " + std::to_string(i + 1) + " is not one of base64url's"};
        group = (group << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(group >> bits));
        }
    }
    // Five letters are a group of four plus one, whose 6 bits cannot fill a byte.
    if (letters % 4 == 1)
        return Error{"the link is a letter too long or too short (" + std::to_string(letters) + ")"};
    // The bits of the last letter below its whole bytes are 0 when the encoder wrote them, so any other text is a
    // different link, not the same bytes.
    if (bits > 0 && (group & ((1u << bits) - 1)) != 0)
        return Error{"the link's last letter has bits no encoder writes"};
    return bytes;
}
} // namespace deepshaft
