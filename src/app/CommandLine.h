// The command lines of both executables, read one way: each option is declared with where its value
// goes and what it may be, and every value is checked the same. A bad or missing value, an empty one,
// a number out of its range and an unknown option all stop the parse with one message.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace deepshaft
{
// Reads "WxH", each side 1 to 8192; false (and nothing changed) for anything else.
bool parseScreenSize(const std::string& text, int& width, int& height);

// What both executables' command lines say alike: the files of a run, the screen and --help.
struct SharedOptions
{
    std::string dataDir;    // --data-dir; empty: the default persistent data folder
    std::string scenePath;  // --scene; empty: the built-in scene "Game"
    std::string scriptPath; // --script, run at a fixed frame time; "-" for standard input; empty for none
    int width = 1280;       // --size, the screen the interface is laid out for, in window units
    int height = 720;
    bool help = false; // --help: print the usage and exit
};

class CommandLine
{
  public:
    // The options of SharedOptions.
    CommandLine& shared(SharedOptions& options);
    // An option without a value; `also` is another spelling ("-h" for "--help"), or null.
    CommandLine& flag(const char* name, bool& into, const char* also = nullptr);
    // A text value, never empty: an empty path would quietly mean the default.
    CommandLine& text(const char* name, std::string& into);
    // A number from `least` to `most`.
    CommandLine& number(const char* name, float& into, double least, double most);
    // A whole number from `least` to `most`.
    CommandLine& wholeNumber(const char* name, long long& into, long long least, long long most);
    CommandLine& wholeNumber(const char* name, std::uint32_t& into);
    // One of a few words; `store` is given the word.
    CommandLine& word(const char* name, std::vector<std::string> words, std::function<void(const std::string&)> store);
    // A screen size "WxH".
    CommandLine& size(const char* name, int& width, int& height);

    // Reads argv[1..]; on a bad option writes the reason to `error` and returns false.
    bool parse(int argc, char** argv, std::string& error) const;

  private:
    struct Option
    {
        std::string name;
        std::string also;
        bool takesValue;
        // Stores the value; false (with the reason in the message) when it is not one this option takes.
        std::function<bool(const std::string& value, std::string& why)> store;
    };
    std::vector<Option> options_;
};
} // namespace deepshaft
