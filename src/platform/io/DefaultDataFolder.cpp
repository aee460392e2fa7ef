#include "platform/io/DefaultDataFolder.h"

#include <cstdlib>

namespace deepshaft
{
std::string defaultDataFolderPath()
{
    // Only absolute settings count: a relative one would move with the working folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/deepshaft";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/deepshaft";
    return "deepshaft-data";
}
} // namespace deepshaft
