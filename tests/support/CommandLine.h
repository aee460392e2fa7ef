// Runs an executable's option parser on words as they would follow its name on the command line.
#pragma once
#include <string>
#include <vector>

namespace deepshaft::test
{
template <class Options, class Parser>
bool parseCommandLine(Parser parser, const char* program, std::vector<std::string> args, Options& options,
                      std::string& error)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return parser(static_cast<int>(argv.size()), argv.data(), options, error);
}
} // namespace deepshaft::test
