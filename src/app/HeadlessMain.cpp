// deepshaft-headless: the game's scene without a window, for scripted runs, tests and benchmarks.
#include "app/HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv)
{
    deepshaft::HeadlessOptions options;
    std::string error;
    if (!deepshaft::parseHeadlessOptions(argc, argv, options, error))
    {
        std::cerr << "deepshaft-headless: " << error << "\n"
                  << "usage: deepshaft-headless [--data-dir DIR] [--scene PATH] [--dt SECONDS] [--frames N]"
                     " [--script FILE|-] [--seed N] [--size WxH] [--demo]\n";
        return 2;
    }
    return deepshaft::runHeadless(options, std::cout, std::cerr);
}
