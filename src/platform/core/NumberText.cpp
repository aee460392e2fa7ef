#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace deepshaft
{
namespace
{
#if !defined(__EMSCRIPTEN__)
// The first of the locale variables that is set and not empty, in the order the C library reads them.
const char* selectedLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return nullptr;
}

// "C", "POSIX" and "C.<charset>" are the plain locale: no culture of their own.
bool isPlainLocale(const char* name)
{
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0;
}
#endif

// Adds one to a string of decimal digits (with an optional '.'), carrying to the left.
void incrementDigits(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;)
    {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9')
        {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The whole part with a separator before every group of three digits from the right.
std::string groupThousands(const std::string& whole, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += separator;
        out += whole[i];
    }
    return out;
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value > 0.0 ? "Infinity" : "-Infinity";
}
} // namespace

Culture Culture::invariant()
{
    return Culture{};
}

Culture Culture::fromSystem()
{
#if defined(__EMSCRIPTEN__)
    // The browser build's C library has no locale data: it accepts every locale name as the plain one but
    // without a group separator. The page takes the browser's own culture instead (platform/web).
    return invariant();
#else
    // 1. The plain locale, or none at all, means the invariant culture.
    const char* name = selectedLocaleName();
    if (name == nullptr || isPlainLocale(name))
        return invariant();

    // 2. A private locale object for the numeric category only; a culture the system lacks falls back.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0))
        return invariant();

    // 3. Copy the separators out before the locale object goes.
    Culture culture;
    const char* decimal = nl_langinfo_l(RADIXCHAR, numeric);
    const char* group = nl_langinfo_l(THOUSEP, numeric);
    culture.decimalSeparator = decimal != nullptr && decimal[0] != '\0' ? decimal : ".";
    culture.groupSeparator = group != nullptr ? group : "";
    freelocale(numeric);
    return culture;
#endif
}

std::string formatN2(double value, const Culture& culture)
{
    if (!std::isfinite(value))
        return nonFinite(value);

    // 1. Digits of the magnitude, correctly rounded to two decimals. The C library rounds an exact tie
    // to even; a tie at two decimals needs a fraction of odd eighths (.125, .375, .625, .875), so for
    // those the exact third decimal (a 5) is printed and rounded away from zero here.
    const double magnitude = std::fabs(value);
    const double eighths = magnitude * 8.0;
    const bool tie = std::floor(eighths) == eighths && std::fmod(eighths, 2.0) == 1.0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, tie ? "%.3f" : "%.2f", magnitude);
    std::string digits = buffer;
    if (tie)
    {
        digits.pop_back();
        incrementDigits(digits);
    }

    // 2. Split, group and join with the culture's separators.
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = digits.substr(point + 1);
    const bool roundsToZero = digits.find_first_not_of("0.") == std::string::npos;
    const bool negative = std::signbit(value) && !roundsToZero;
    return (negative ? "-" : "") + groupThousands(whole, culture.groupSeparator) + culture.decimalSeparator + fraction;
}

std::string formatGeneral(float value, const Culture& culture)
{
    constexpr int kDigits = 7;
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0.0f)
        return "0";

    // 1. The exact decimal expansion: a float has at most 112 significant digits, so 121 lose nothing.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(value)));
    const char* exponentMark = std::strchr(buffer, 'e');
    int exponent = std::atoi(exponentMark + 1);
    std::string digits;
    for (const char* c = buffer; c != exponentMark; ++c)
        if (*c != '.')
            digits += *c;

    // 2. Keep seven significant digits, half away from zero, and drop trailing zeros.
    const bool roundUp = digits[kDigits] >= '5';
    digits.resize(kDigits);
    if (roundUp)
    {
        incrementDigits(digits);
        if (digits.size() > kDigits)
        {
            digits.resize(kDigits);
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // 3. Lay the digits out in fixed or exponent notation.
    std::string text = std::signbit(value) ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= kDigits || exponent < -4)
    {
        text += digits[0];
        if (count > 1)
            text += culture.decimalSeparator + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + exponentText;
    }
    if (exponent < 0)
        return text + "0" + culture.decimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
               digits;
    const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= wholeDigits)
        return text + digits + std::string(wholeDigits - digits.size(), '0');
    return text + digits.substr(0, wholeDigits) + culture.decimalSeparator + digits.substr(wholeDigits);
}
} // namespace deepshaft
