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
    std::string failure; // empty when the file was written: the log line
    std::string reason;  // the failure in words for the player's notice, after "Progress can't be saved: "
    std::string note;    // told once while it stays the same (a save merged with another copy's)

    void fail(const std::string& what, std::string why)
    {
        failure = what + ": " + why;
        reason = std::move(why);
    }
    void info(std::string text) { lines.push_back({LogLevel::Info, std::move(text)}); }
    void error(std::string text) { lines.push_back({LogLevel::Error, std::move(text)}); }

    // The lines in order, the note when it is new for the file, then the failure as an error line when it is not the
    // one told last for the file; a report without a failure clears the file's last one.
    void tell(const DataFolder& folder, const std::string& fullPath, EngineLog& log) const
    {
        for (const LogLine& line : lines)
            line.level == LogLevel::Error ? log.error(line.text) : log.info(line.text);
        if (!note.empty() && folder.isNewNote(fullPath, note))
            log.info(note);
        if (failure.empty())
            folder.forgetFailure(fullPath);
        else if (folder.isNewFailure(fullPath, failure, reason))
            log.error(failure);
    }
};
} // namespace deepshaft
