// Where the game keeps its files when no folder is given: the user's data folder for applications.
#pragma once
#include <string>

namespace deepshaft
{
// $XDG_DATA_HOME/deepshaft, else $HOME/.local/share/deepshaft, else ./deepshaft-data.
std::string defaultDataFolderPath();
} // namespace deepshaft
