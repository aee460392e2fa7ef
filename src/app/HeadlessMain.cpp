// deepshaft-headless: the game's scene without a window, for scripted runs, tests and benchmarks.
#include "platform/core/Log.h"

#include "app/HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv)
{
    deepshaft::HeadlessOptions options;
    std::string error;
    if (!deepshaft::parseHeadlessOptions(argc, argv, options, error))
    {
        std::cerr << "deepshaft-headless: " << deepshaft::printableText(error) << "\n"
                  << deepshaft::headlessUsage() << "\n";
        return 2;
    }
    return deepshaft::runHeadless(options, std::cout, std::cerr);
}
