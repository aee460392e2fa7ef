/*
 * Hands each line to the sink and then keeps it in a buffer that contains() searches. Lines are
 * stored and passed on as given; formatLogLine() escapes the text through printableText() when a
 * line is to be printed. That escaping walks the bytes once, copying printable ASCII and whole
 * UTF-8 sequences and rewriting the rest.
 */
#include "platform/core/Log.h"

namespace deepshaft
{
void EngineLog::info(const std::string& text)
{
    write(LogLevel::Info, text);
}

void EngineLog::error(const std::string& text)
{
    write(LogLevel::Error, text);
}

void EngineLog::setSink(Sink sink)
{
    sink_ = std::move(sink);
}

void EngineLog::setKeptLines(std::size_t count)
{
    keptLines_ = count;
}

bool EngineLog::contains(const std::string& text) const
{
    for (const LogLine& line : lines_)
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

void EngineLog::write(LogLevel level, const std::string& text)
{
    LogLine line{level, text};
    // The sink runs before the line is stored, so a sink that reads lines() does not find it there
    // yet.
    if (sink_)
        sink_(line);
    // A count of 0 turns off keeping, not the sink.
    if (keptLines_ == 0)
        return;
    // Drop the older half at once so a long run does not shift the buffer on every line.
    if (lines_.size() >= keptLines_)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
    lines_.push_back(std::move(line));
}

std::string formatLogLine(const LogLine& line)
{
    return (line.level == LogLevel::Error ? "error: " : "info: ") + printableText(line.text);
}

namespace
{
// Length of the valid UTF-8 sequence starting at text[i] (2 to 4), or 0 when none starts there.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the range checks.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms, so leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    }
    // The length test comes before byte(i + 1), so a sequence cut off by the end of the text gives
    // 0 without reading past it.
    if (length == 0 || i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}
} // namespace

std::string printableText(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // C3 A9 is copied whole; a C3 with no valid follower drops to the escape below, and the
        // scan resumes at the very next byte.
        if (const std::size_t length = c >= 0x80 ? utf8SequenceLength(text, i) : 0; length > 0)
        {
            out.append(text, i, length);
            i += length;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
        ++i;
    }
    return out;
}
} // namespace deepshaft
