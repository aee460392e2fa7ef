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
    if (sink_)
        sink_(line);
    if (keptLines_ == 0)
        return;
    // Drop the older half at once so a long run does not shift the buffer on every line.
    if (lines_.size() >= keptLines_)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
    lines_.push_back(std::move(line));
}

std::string formatLogLine(const LogLine& line)
{
    return (line.level == LogLevel::Error ? "error: " : "info: ") + line.text;
}
} // namespace deepshaft
