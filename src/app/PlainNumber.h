// Numbers read from command lines and script lines, the same on every machine and in every locale.
#pragma once
#include <string>

namespace deepshaft
{
enum class NumberRead
{
    Number,
    NotPlainDecimal, // hexadecimal, spaces, "nan", a unit after the digits...
    TooLarge,        // beyond what a float holds (about 3.4e38)
    TooSmall,        // not zero, but a float would hold it as zero
};

// Reads a whole number written in plain decimal ("12", "-0.5", "1e3"). The game keeps its numbers in
// floats, so a value a float cannot hold is refused here, before it can become infinite or zero.
NumberRead readPlainNumber(const std::string& text, double& value);
// readPlainNumber gave a number.
bool parseFiniteNumber(const std::string& text, double& value);
// Why `text` is no number the game takes, for messages: "'1e39' is larger than a float holds (about 3.4e38)".
std::string numberProblem(NumberRead read, const std::string& text);
} // namespace deepshaft
