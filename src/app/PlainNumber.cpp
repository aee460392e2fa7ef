#include "app/PlainNumber.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <locale>
#include <sstream>

namespace deepshaft
{
namespace
{
// Plain decimal: [+-] digits [. digits] [e [+-] digits], with a digit before or after the point. Checked
// by hand, since C++ libraries differ on what else (hexadecimal, spaces) their number readers take.
bool isPlainDecimal(const std::string& text)
{
    std::size_t i = 0;
    const auto digits = [&]
    {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0)
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// Whether the text writes zero ("0", "-0.0", "0e5"): only then may a number read as zero.
bool writesZero(const std::string& text)
{
    for (char c : text)
    {
        if (c == 'e' || c == 'E')
            return true;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}
} // namespace

NumberRead readPlainNumber(const std::string& text, double& value)
{
    if (!isPlainDecimal(text))
        return NumberRead::NotPlainDecimal;
    // The classic locale reads "0.5" everywhere, whatever the program's locale says. A value outside the
    // double range fails the read, as the largest double past it and as zero below it.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double read = 0.0;
    in >> read;
    if (in.fail())
        return read == 0.0 ? NumberRead::TooSmall : NumberRead::TooLarge;
    if (std::fabs(read) > static_cast<double>(FLT_MAX))
        return NumberRead::TooLarge;
    if (static_cast<float>(read) == 0.0f && !writesZero(text))
        return NumberRead::TooSmall;
    value = read;
    return NumberRead::Number;
}

bool parseFiniteNumber(const std::string& text, double& value)
{
    return readPlainNumber(text, value) == NumberRead::Number;
}

std::string numberProblem(NumberRead read, const std::string& text)
{
    switch (read)
    {
    case NumberRead::Number:
        break;
    case NumberRead::NotPlainDecimal:
        return "'" + text + "' is not a plain decimal number";
    case NumberRead::TooLarge:
        return "'" + text + "' is larger than a float holds (about 3.4e38)";
    case NumberRead::TooSmall:
        return "'" + text + "' is too small for a float, which would hold it as 0";
    }
    return {};
}
} // namespace deepshaft
