// Runs deepshaft-headless on a script from tests/scripts and collects its `state` lines.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace deepshaft::test
{
struct HeadlessRun
{
    int exitCode = -1;
    std::vector<std::string> lines;     // everything printed on standard output
    std::vector<nlohmann::json> states; // the `state` lines, parsed
};

// `script` is a file name in tests/scripts; extra options follow the data folder.
HeadlessRun runHeadlessScript(const std::string& script, const std::string& dataDir, const std::string& extra = "",
                              const std::string& launcher = "");
// Runs the headless executable with these options after the data folder (a script path among them, if any);
// `launcher` goes before it on the command line (a program that runs it as another user, say).
HeadlessRun runHeadless(const std::string& dataDir, const std::string& options, const std::string& launcher = "");
} // namespace deepshaft::test
