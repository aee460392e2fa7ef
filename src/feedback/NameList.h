// The names a banner or panel shows, given in scene data as one comma-separated list ("Pirate,Santa,...").
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace deepshaft
{
inline std::vector<std::string> splitNames(const std::string& names)
{
    std::vector<std::string> out;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ',');)
        out.push_back(name);
    return out;
}
} // namespace deepshaft
