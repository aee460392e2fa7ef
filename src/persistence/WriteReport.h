// What file work done on the data folder's writer has to tell the game: lines for the log, and the
// failure that kept the file from being written. It is told on the game's thread, once the work is
// collected, so the log and the folder's failure bookkeeping are only ever touched there.
#pragma once
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include <string>
#include <vector>

namespace deepshaft
{
struct WriteReport
{
    std::vector<LogLine> lines;
    std::string failure; // empty when the file was written

    void info(std::string text) { lines.push_back({LogLevel::Info, std::move(text)}); }
    void error(std::string text) { lines.push_back({LogLevel::Error, std::move(text)}); }

    // The lines in order, then the failure as an error line when it is not the one told last for the
    // file; a report without a failure clears the file's last one.
    void tell(const DataFolder& folder, const std::string& fullPath, EngineLog& log) const
    {
        for (const LogLine& line : lines)
            line.level == LogLevel::Error ? log.error(line.text) : log.info(line.text);
        if (failure.empty())
            folder.forgetFailure(fullPath);
        else if (folder.isNewFailure(fullPath, failure))
            log.error(failure);
    }
};
} // namespace deepshaft
