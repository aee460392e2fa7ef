// Numbers as the player reads them: the two-decimal format with group separators ("1,234.50") and the
// default text of a float (at most 7 significant digits: "25", "2.6E+07"), by the device's culture.
#pragma once
#include <string>

namespace deepshaft
{
// The separators of a culture. Text is UTF-8; a separator may be several bytes (a narrow no-break space).
struct Culture
{
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    // "." and ",": used when the device names no culture or the plain C one.
    static Culture invariant();
    // The numeric separators of the culture the environment selects (LC_ALL, then LC_NUMERIC, then LANG).
    // Reads them through a locale object of its own; the process's global locale is left unchanged.
    static Culture fromSystem();
};

// Two decimals, rounded half away from zero on the exact value, group separators every three digits of
// the whole part, "-" in front of negative values. A value that rounds to zero shows no sign, so the
// negated depth at the start level reads "0.00", never "-0.00". NaN and infinities read "NaN",
// "Infinity" and "-Infinity" (plain ASCII, which every game font has).
std::string formatN2(double value, const Culture& culture);

// The general format with at most 7 significant digits, rounded half away from zero, trailing zeros
// dropped. Fixed notation while the decimal exponent is from -4 to 6; otherwise exponent form with a
// sign and at least two exponent digits ("2.6E+07", "1.5E-05"). Zero reads "0", with no sign.
std::string formatGeneral(float value, const Culture& culture);
} // namespace deepshaft
