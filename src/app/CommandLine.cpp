/*
 * Turns a program's command line into typed settings through a table of options. Callers first
 * chain the adding methods, each of which appends a name and a closure holding a reference to the
 * caller's variable, then call `parse`, which looks up each argument and runs the matching
 * closure. The closure checks the text, writes the variable and returns true, or fills in a reason
 * and returns false, which `parse` turns into one error message. The variables must therefore
 * outlive the last `parse`, and an option must be added before it can be recognised.
 */
#include "app/CommandLine.h"

#include "app/PlainNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace deepshaft
{
namespace
{
constexpr int kLargestWindow = 8192; // window units along either side

// A range bound as people write it: "0.000001", "1", "1000000000".
std::string bound(double value)
{
    // A whole value prints with no decimals, any other with six and its trailing zeros cut: 0.5
    // becomes "0.500000", then "0.5". Fixed notation keeps 1000000000 from printing as 1e+09.
    std::ostringstream out;
    out.precision(value == std::floor(value) ? 0 : 6);
    out << std::fixed << value;
    std::string text = out.str();
    // Only text with a point may lose zeros, or "1000" would shrink to "1".
    if (text.find('.') != std::string::npos)
        text.erase(text.find_last_not_of('0') + 1);
    // Reached when the fraction rounds away at six decimals: 2.0000001 gives "2.000000", then
    // "2.", then "2".
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The reason a number option's value is refused, or empty when `number` holds it.
std::string readNumber(const std::string& text, double least, double most, bool whole, double& number)
{
    const std::string want =
        std::string("want a ") + (whole ? "whole " : "") + "number from " + bound(least) + " to " + bound(most);
    const NumberRead read = readPlainNumber(text, number);
    if (read == NumberRead::TooLarge || read == NumberRead::TooSmall)
        return numberProblem(read, text) + "; " + want;
    // The kind of read is tested first, so `number` is compared only after a successful read. With
    // a whole number from 1 to 10 wanted, "2.5" fails because its floor is 2, and the reason reads
    // '2.5' (want a whole number from 1 to 10).
    if (read != NumberRead::Number || number < least || number > most || (whole && number != std::floor(number)))
        return "'" + text + "' (" + want + ")";
    return {};
}
} // namespace

bool parseScreenSize(const std::string& text, int& width, int& height)
{
    int w = 0, h = 0;
    char tail = '\0';
    // `tail` catches anything after the height: "800x600" fills two fields and passes, "800x600a"
    // fills three and "800" only one, so both are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    if (w <= 0 || h <= 0 || w > kLargestWindow || h > kLargestWindow)
        return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = w;
    height = h;
    return true;
}

CommandLine& CommandLine::shared(SharedOptions& options)
{
    return flag("--help", options.help, "-h")
        .text("--data-dir", options.dataDir)
        .text("--scene", options.scenePath)
        .text("--script", options.scriptPath)
        .size("--size", options.width, options.height);
}

CommandLine& CommandLine::flag(const char* name, bool& into, const char* also)
{
    // The false marks an option that takes no value, so `parse` leaves the next argument alone and
    // this closure ignores its text.
    options_.push_back({name, also != nullptr ? also : "", false,
                        [&into](const std::string&, std::string&)
                        {
                            into = true;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::text(const char* name, std::string& into)
{
    options_.push_back({name, "", true,
                        [&into](const std::string& value, std::string&)
                        {
                            into = value;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::number(const char* name, float& into, double least, double most)
{
    options_.push_back({name, "", true,
                        [&into, least, most](const std::string& value, std::string& why)
                        {
                            // The range is checked in double precision before narrowing, and a
                            // refused value leaves `into` unchanged.
                            double number = 0.0;
                            why = readNumber(value, least, most, false, number);
                            if (why.empty())
                                into = static_cast<float>(number);
                            return why.empty();
                        }});
    return *this;
}

CommandLine& CommandLine::wholeNumber(const char* name, long long& into, long long least, long long most)
{
    options_.push_back({name, "", true,
                        [&into, least, most](const std::string& value, std::string& why)
                        {
                            // Value and bounds pass through a double, which holds every whole
                            // number exactly only up to 2^53, so keep the bounds within that.
                            double number = 0.0;
                            why =
                                readNumber(value, static_cast<double>(least), static_cast<double>(most), true, number);
                            if (why.empty())
                                into = static_cast<long long>(number);
                            return why.empty();
                        }});
    return *this;
}

CommandLine& CommandLine::wholeNumber(const char* name, std::uint32_t& into)
{
    options_.push_back({name, "", true,
                        [&into](const std::string& value, std::string& why)
                        {
                            double number = 0.0;
                            // 4294967295 fits a double exactly, and the check from 0 up to it
                            // keeps the cast below within range.
                            why = readNumber(value, 0.0, static_cast<double>(UINT32_MAX), true, number);
                            if (why.empty())
                                into = static_cast<std::uint32_t>(number);
                            return why.empty();
                        }});
    return *this;
}

CommandLine& CommandLine::word(const char* name, std::vector<std::string> words,
                               std::function<void(const std::string&)> store)
{
    options_.push_back({name, "", true,
                        [words = std::move(words), store = std::move(store)](const std::string& value, std::string& why)
                        {
                            for (const std::string& w : words)
                                if (value == w)
                                {
                                    store(value);
                                    return true;
                                }
                            why = "'" + value + "' (want ";
                            // Joins the choices as a sentence would: casual, careful and expert
                            // give "casual, careful or expert", and two words get just " or ".
                            for (std::size_t i = 0; i < words.size(); ++i)
                                why += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
                            why += ")";
                            return false;
                        }});
    return *this;
}

CommandLine& CommandLine::size(const char* name, int& width, int& height)
{
    options_.push_back({name, "", true,
                        [&width, &height](const std::string& value, std::string& why)
                        {
                            if (parseScreenSize(value, width, height))
                                return true;
                            why = "'" + value + "' (want WxH, each 1 to " + std::to_string(kLargestWindow) + ")";
                            return false;
                        }});
    return *this;
}

bool CommandLine::parse(int argc, char** argv, std::string& error) const
{
    // Starts at 1 because argv[0] is the program's name. Values are stored as they are met, so a
    // repeated option keeps its last value, and options ahead of a bad one have already been
    // written when this returns false.
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const Option* option = nullptr;
        // There is no break, so of two options with the same name the one added last is used. The
        // test for an empty `also` stops an empty argument from matching every option that has no
        // second name.
        for (const Option& o : options_)
            if (arg == o.name || (!o.also.empty() && arg == o.also))
                option = &o;
        if (option == nullptr)
        {
            error = "unknown option '" + arg + "'";
            return false;
        }
        std::string value;
        if (option->takesValue)
        {
            if (i + 1 >= argc)
            {
                error = arg + " needs a value";
                return false;
            }
            // Advancing `i` here keeps the value from being read as an option next. It is taken
            // whatever it looks like: "--data-dir --help" stores "--help" as the directory.
            value = argv[++i];
            if (value.empty())
            {
                error = arg + " needs a value, and the one given is empty";
                return false;
            }
        }
        if (std::string why; !option->store(value, why))
        {
            error = "bad value for " + arg + ": " + why;
            return false;
        }
    }
    return true;
}
} // namespace deepshaft
