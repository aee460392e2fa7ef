// The engine log: information and error lines, kept in order and handed to a sink
// (standard output in the executables, a buffer in tests).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace deepshaft
{
enum class LogLevel
{
    Info,
    Error
};

struct LogLine
{
    LogLevel level = LogLevel::Info;
    std::string text;
};

class EngineLog
{
  public:
    using Sink = std::function<void(const LogLine&)>;

    void info(const std::string& text);
    void error(const std::string& text);

    // Every line also goes to the sink; none is set by default.
    void setSink(Sink sink);
    // Lines kept for tests and for `state` dumps; the oldest are dropped past this count.
    void setKeptLines(std::size_t count);
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    void write(LogLevel level, const std::string& text);

    Sink sink_;
    std::vector<LogLine> lines_;
    std::size_t keptLines_ = 4096;
};

// Formats a line as the executables print it: "info: ..." or "error: ...", fit for a terminal.
std::string formatLogLine(const LogLine& line);

// Text fit for one line of a terminal: valid UTF-8 is kept; control characters, DEL and bytes that are
// not UTF-8 become \xNN, so outside text (a file name, a script line, bytes from a file) cannot make a
// message lie or break the terminal.
std::string printableText(const std::string& text);
} // namespace deepshaft
