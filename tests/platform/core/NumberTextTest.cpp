// Number texts as the player reads them: two decimals with groups, and the default text of a float.
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace deepshaft
{
namespace
{
Culture commaCulture()
{
    Culture c;
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    return c;
}

struct N2Case
{
    double value;
    const char* invariant;
    const char* comma;
};

const N2Case kN2Cases[] = {
    {1.25, "1.25", "1,25"},
    {1234.5, "1,234.50", "1.234,50"},
    {-1234.5, "-1,234.50", "-1.234,50"},
    {0.0, "0.00", "0,00"},
    {100.0, "100.00", "100,00"},
    {999.0, "999.00", "999,00"},
    {1000.0, "1,000.00", "1.000,00"},
    {1234567.891, "1,234,567.89", "1.234.567,89"},
    {-0.0, "0.00", "0,00"},     // the negated depth at the start level
    {-0.004, "0.00", "0,00"},   // rounds to zero: no sign
    {-0.005, "-0.01", "-0,01"}, // just above the tie in binary
    {0.125, "0.13", "0,13"},    // an exact tie goes away from zero
    {-0.125, "-0.13", "-0,13"},
    {2.375, "2.38", "2,38"},
    {0.625, "0.63", "0,63"},
    {1.005, "1.00", "1,00"},           // stored just below 1.005
    {2.675, "2.67", "2,67"},           // stored just below 2.675
    {999.995, "1,000.00", "1.000,00"}, // stored just above: carries into a new group
    {99999.999, "100,000.00", "100.000,00"},
    {1e21, "1,000,000,000,000,000,000,000.00", "1.000.000.000.000.000.000.000,00"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
    {std::numeric_limits<double>::infinity(), "Infinity", "Infinity"},
    {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity"},
};

struct GeneralCase
{
    float value;
    const char* invariant;
    const char* comma;
};

const GeneralCase kGeneralCases[] = {
    {25.0f, "25", "25"},
    {26000000.0f, "2.6E+07", "2,6E+07"},
    {0.1f, "0.1", "0,1"},
    {1.5e-5f, "1.5E-05", "1,5E-05"},
    {0.0001f, "0.0001", "0,0001"},
    {0.00012345f, "0.00012345", "0,00012345"},
    {-2.5f, "-2.5", "-2,5"},
    {1234567.0f, "1234567", "1234567"},
    {9999999.0f, "9999999", "9999999"},
    {12345678.0f, "1.234568E+07", "1,234568E+07"},
    {16777215.0f, "1.677722E+07", "1,677722E+07"},
    {16777205.0f, "1.677721E+07", "1,677721E+07"}, // exact tie at the eighth digit: away from zero
    {10000000.0f, "1E+07", "1E+07"},
    {1.0f / 3.0f, "0.3333333", "0,3333333"},
    {2.0f / 3.0f, "0.6666667", "0,6666667"},
    {99999.99f, "99999.99", "99999,99"},
    {123.456f, "123.456", "123,456"},
    {0.0f, "0", "0"},
    {-0.0f, "0", "0"},
    {std::numeric_limits<float>::max(), "3.402823E+38", "3,402823E+38"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45", "1,401298E-45"},
    {-1e-10f, "-1E-10", "-1E-10"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
    {-std::numeric_limits<float>::infinity(), "-Infinity", "-Infinity"},
};

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment
{
  public:
    LocaleEnvironment()
    {
        for (const char* name : kNames)
        {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment()
    {
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
} // namespace

TEST(NumberText, N2GivesTwoDecimalsWithGroups)
{
    for (const N2Case& c : kN2Cases)
    {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(formatN2(c.value, Culture::invariant()), c.invariant);
        EXPECT_EQ(formatN2(c.value, commaCulture()), c.comma);
    }
}

TEST(NumberText, N2UsesSeparatorsOfAnyLength)
{
    Culture narrowSpace;
    narrowSpace.decimalSeparator = ",";
    narrowSpace.groupSeparator = "\xE2\x80\xAF"; // narrow no-break space
    EXPECT_EQ(formatN2(-1234567.5, narrowSpace), "-1\xE2\x80\xAF"
                                                 "234\xE2\x80\xAF"
                                                 "567,50");
}

TEST(NumberText, GeneralGivesAtMostSevenSignificantDigits)
{
    for (const GeneralCase& c : kGeneralCases)
    {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(formatGeneral(c.value, Culture::invariant()), c.invariant);
        EXPECT_EQ(formatGeneral(c.value, commaCulture()), c.comma);
    }
}

// Powers of ten (whose nearest floats all round to a plain 1 at seven digits) keep their notation boundaries: fixed
// from 1E-04 to 1E+06.
TEST(NumberText, GeneralSwitchesToExponentOutsideMinusFourToSix)
{
    for (int exponent = -20; exponent <= 20; ++exponent)
    {
        SCOPED_TRACE(exponent);
        // The float nearest to the power of ten, as the compiler would read the literal.
        const float power = std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr);
        const std::string text = formatGeneral(power, Culture::invariant());
        const bool exponentForm = text.find('E') != std::string::npos;
        EXPECT_EQ(exponentForm, exponent < -4 || exponent > 6) << text;
        if (exponentForm)
        {
            char expected[16];
            std::snprintf(expected, sizeof expected, "1E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            EXPECT_EQ(text, expected);
        }
    }
}

TEST(NumberText, InvariantIsPointAndComma)
{
    EXPECT_EQ(Culture::invariant().decimalSeparator, ".");
    EXPECT_EQ(Culture::invariant().groupSeparator, ",");
}

TEST(NumberText, PlainOrMissingLocaleIsInvariant)
{
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})
    {
        SCOPED_TRACE(name);
        LocaleEnvironment environment;
        if (name[0] != '\0')
            environment.set("LANG", name);
        const Culture culture = Culture::fromSystem();
        EXPECT_EQ(culture.decimalSeparator, ".");
        EXPECT_EQ(culture.groupSeparator, ",");
    }
}

// A real German locale compiled into a temporary folder: comma decimals, point groups, and the
// process's own locale untouched. The culture is read in a child process: the C library keeps the list
// of extra locale folders for the rest of the process once it has loaded a locale from one.
TEST(NumberText, SystemCultureComesFromTheEnvironment)
{
    namespace fs = std::filesystem;
    const fs::path locales = fs::temp_directory_path() / ("deepshaft-locales-" + std::to_string(::getpid()));
    fs::create_directories(locales);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(locales / "de_DE.UTF-8"))
    {
        fs::remove_all(locales);
        GTEST_SKIP() << "localedef could not build de_DE here";
    }

    const auto inChild = [&](const char* lcAll)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return std::string("no pipe");
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close(channel[0]);
            LocaleEnvironment environment;
            environment.set("LOCPATH", locales.string());
            environment.set("LANG", "C");
            environment.set("LC_NUMERIC", "de_DE.UTF-8"); // the numeric category wins over LANG
            if (lcAll != nullptr)
                environment.set("LC_ALL", lcAll); // and LC_ALL over both
            const std::string globalBefore = std::setlocale(LC_ALL, nullptr);
            const Culture culture = Culture::fromSystem();
            const bool globalKept = globalBefore == std::setlocale(LC_ALL, nullptr);
            const std::string report = culture.decimalSeparator + "|" + culture.groupSeparator + "|" +
                                       formatN2(1234.5, culture) + "|" + (globalKept ? "kept" : "changed");
            [[maybe_unused]] const ssize_t written = ::write(channel[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string report;
        char buffer[256];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return report;
    };

    EXPECT_EQ(inChild(nullptr), ",|.|1.234,50|kept");
    EXPECT_EQ(inChild("C"), ".|,|1,234.50|kept");
    fs::remove_all(locales);
}
} // namespace deepshaft
