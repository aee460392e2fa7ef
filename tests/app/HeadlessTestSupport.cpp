/*
 * Turns a call into a shell command, runs it through popen and gathers what it prints into a
 * HeadlessRun. runHeadlessScript only puts a --script option, with a path in the test folder, in
 * front of the extra options; runHeadless does the rest.
 */
#include "app/HeadlessTestSupport.h"

#include <cstdio>
#include <sys/wait.h>

namespace deepshaft::test
{
HeadlessRun runHeadlessScript(const std::string& script, const std::string& dataDir, const std::string& extra,
                              const std::string& launcher)
{
    return runHeadless(dataDir, "--script '" + std::string(DEEPSHAFT_TEST_DIR) + "/scripts/" + script + "' " + extra,
                       launcher);
}

HeadlessRun runHeadless(const std::string& dataDir, const std::string& options, const std::string& launcher)
{
    HeadlessRun run;
    // The invariant culture, so texts read the same on every machine.
    const std::string command = "LC_ALL=C " + launcher + " " + std::string(DEEPSHAFT_HEADLESS_EXE) + " --data-dir '" +
                                dataDir + "' " + options + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;)
    {
        if (c != '\n')
        {
            line.push_back(static_cast<char>(c));
            continue;
        }
        run.lines.push_back(line);
        // Parsed without exceptions: a line that opens with a brace but is not JSON still adds a
        // discarded value, so the state count includes it.
        if (!line.empty() && line.front() == '{')
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace deepshaft::test
