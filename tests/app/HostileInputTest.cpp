// Hostile input to the headless runner, each a row: scene files, scripts and command lines built to
// break it. Every row ends with one clear message and the exit code it names, within bounded time (a
// 120 s alarm) and bounded memory (the peak resident size, which grew with the square of the nesting
// depth while object paths were stored whole).
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace deepshaft::test
{
namespace
{
namespace fs = std::filesystem;

// In KiB, the unit Linux uses for ru_maxrss: 524288 KiB is 512 MiB.
constexpr long kMemoryBoundKb = 512 * 1024; // far above a normal run, far below the old deep-scene cost

struct Outcome
{
    // Stays -1 if no pipe could be made, and is -1 for a child ended by a signal; no row expects
    // it.
    int exitCode = -1;
    std::string output; // standard output and standard error together
    long peakKb = 0;
};

// Starts the executable with fork and execv, without a shell, so raw bytes in the arguments arrive
// unchanged. The alarm set before execv stays in force after it, so a hung run is ended by a
// signal and gives exit code -1. The parent closes its write end before reading, or the read would
// never reach the end. It reads everything before waiting, since a child blocked on a full pipe
// would not exit.
Outcome runHeadless(const std::vector<std::string>& args)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::alarm(120);
        std::vector<char*> argv;
        std::string exe = DEEPSHAFT_HEADLESS_EXE;
        argv.push_back(exe.data());
        // execv wants writable `char*`, so the const arguments are copied; the vector is complete
        // before pointers into it are taken.
        std::vector<std::string> copies = args;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // wait4 reports the usage of this child, so the peak of an earlier row doesn't count here.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.peakKb = usage.ru_maxrss;
    return outcome;
}

void writeText(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the runner opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Two levels named A give {"objects": [{"name": "A", "children": [{"name": "A", "children":
// []}]}]}. Each level adds an object and an array, so 257 levels nest 516 values deep: under the
// limit of 1024, but over the object limit of 256. The name goes in unescaped, so it must not need
// escaping in JSON.
std::string chainOfObjects(std::size_t levels, const std::string& name)
{
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < levels; ++i)
        text += R"({"name": ")" + name + R"(", "children": [)";
    for (std::size_t i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Writes the row's files into the folder and gives the command line after --data-dir.
using SetUp = std::function<std::vector<std::string>(const fs::path& folder)>;

std::vector<std::string> withScene(const fs::path& folder, const std::string& text)
{
    writeText(folder / "scene.json", text);
    return {"--scene", (folder / "scene.json").string(), "--frames", "2"};
}

std::vector<std::string> withScript(const fs::path& folder, const std::string& text)
{
    writeText(folder / "script.txt", text);
    return {"--script", (folder / "script.txt").string()};
}

struct Case
{
    const char* name;
    SetUp setUp;
    // In the table, 1 goes with a scene whose content is refused, 2 with an unreadable or
    // oversized scene file, a bad script or a bad option, and 0 with success.
    int exitCode;
    std::string expected; // text the output must hold
};

const Case kCases[] = {
    // Scene files.
    {"ChildrenNestedTwelveThousandDeep", [](const fs::path& f) { return withScene(f, chainOfObjects(12800, "A")); }, 1,
     ": values nest deeper than 1024 levels"},
    {"ObjectsNestedOneLevelTooDeep", [](const fs::path& f) { return withScene(f, chainOfObjects(257, "A")); }, 1,
     ": objects nest deeper than 256 levels"},
    {"LongNamesAtTheNestingLimitLoadInLinearMemory",
     [](const fs::path& f) { return withScene(f, chainOfObjects(256, std::string(48 * 1024, 'n'))); }, 0, ""},
    {"SceneFromAnEndlessDevice",
     [](const fs::path&) {
         return std::vector<std::string>{"--scene", "/dev/zero"};
     },
     2, "/dev/zero: the scene file is larger than the 64 MiB a scene may hold"},
    {"SceneOneByteOver64MiB",
     [](const fs::path& f)
     {
         std::ofstream out(f / "big.json", std::ios::binary);
         // 64 blocks of 1048576 spaces reach the limit of 67108864 bytes exactly, and the two
         // bytes of `{}` go past it. Read in full this would be an empty scene with exit code 1,
         // so code 2 shows that the size was refused first.
         const std::string spaces(1 << 20, ' ');
         for (int i = 0; i < 64; ++i)
             out << spaces;
         out << "{}";
         return std::vector<std::string>{"--scene", (f / "big.json").string()};
     },
     2, "the scene file is larger than the 64 MiB a scene may hold"},
    {"SceneIsAFolder",
     [](const fs::path& f) {
         return std::vector<std::string>{"--scene", f.string()};
     },
     2, "is a folder, not a scene file"},
    {"SceneIsMissing",
     [](const fs::path& f) {
         return std::vector<std::string>{"--scene", (f / "nope.json").string()};
     },
     2, "cannot read the scene file"},
    {"EmptyScene", [](const fs::path& f) { return withScene(f, "{}"); }, 1, "the scene 'Game' has no objects"},
    {"SceneWithAnEmptyObjectList", [](const fs::path& f) { return withScene(f, R"({"objects": []})"); }, 1,
     "the scene 'Game' has no objects"},
    {"SceneCutShort", [](const fs::path& f) { return withScene(f, R"({"objects": [{"name": )"); }, 1, "not valid JSON"},
    {"SceneIsAList", [](const fs::path& f) { return withScene(f, "[]"); }, 1, "expected an object at the top"},
    {"SceneWithRawBytesInAName",
     [](const fs::path& f) { return withScene(f, R"({"objects": [{"name": "A", "x\u001b[2J": 1}]})"); }, 1,
     "unknown key 'x\\x1B[2J'"},
    // Scripts.
    {"ScriptFromAnEndlessDevice",
     [](const fs::path&) {
         return std::vector<std::string>{"--script", "/dev/zero"};
     },
     2, "script line 1: longer than 1 MiB"},
    {"ScriptLineOneByteOver1MiB",
     [](const fs::path& f) { return withScript(f, "state\n# " + std::string((1 << 20) - 1, 'x') + "\n"); }, 2,
     "script line 2: longer than 1 MiB"},
    {"ScriptIsAFolder",
     [](const fs::path& f) {
         return std::vector<std::string>{"--script", f.string()};
     },
     2, "it is a folder"},
    {"ScriptWithRawBytes", [](const fs::path& f) { return withScript(f, "tap \x01\xff\x1b[31mRED\n"); }, 2,
     "script line 1: no widget object named '\\x01\\xFF\\x1B[31mRED'"},
    {"ScriptNumberInHexadecimal", [](const fs::path& f) { return withScript(f, "frames 0x10\n"); }, 2,
     "script line 1: usage: frames N"},
    {"ScriptNumbersReadAsOnTheCommandLine",
     [](const fs::path& f)
     {
         // Exponents are accepted in scripts and options alike: 1e1 is 10 and 2.5e-1 is 0.25.
         std::vector<std::string> args = withScript(f, "frames 1e1\nwait 2.5e-1\n");
         args.insert(args.end(), {"--frames", "1e1"});
         return args;
     },
     0, ""},
    // Command lines.
    {"OptionWithRawBytes", [](const fs::path&) { return std::vector<std::string>{"--\x01\xc3\xa9\x7f"}; }, 2,
     "unknown option '--\\x01\xc3\xa9\\x7F'"},
    {"CommandLineNumberInHexadecimal",
     [](const fs::path&) {
         return std::vector<std::string>{"--frames", "0x10"};
     },
     2, "bad value for --frames"},
    {"Help", [](const fs::path&) { return std::vector<std::string>{"--help"}; }, 0, "usage: deepshaft-headless"},
};

class HostileInput : public testing::TestWithParam<Case>
{
};
} // namespace

// The check on raw bytes at the end lets values from 0x80 up pass, since OptionWithRawBytes
// expects its two-byte UTF-8 letter back unchanged. A tab or carriage return fails it.
TEST_P(HostileInput, EndsWithOneClearMessageInBoundedTimeAndMemory)
{
    const Case& c = GetParam();
    TempDir temp;
    // The data folder is a subfolder, so the files a row writes beside it don't land among the
    // game's own.
    std::vector<std::string> args = {"--data-dir", (temp.path() / "data").string()};
    const std::vector<std::string> rest = c.setUp(temp.path());
    args.insert(args.end(), rest.begin(), rest.end());

    const Outcome run = runHeadless(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.substr(0, 2000);
    if (!c.expected.empty())
    {
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output.substr(0, 2000);
    }
    EXPECT_LT(run.peakKb, kMemoryBoundKb);
    // Nothing from the input reaches the terminal raw: no control bytes but line ends.
    for (char ch : run.output)
        ASSERT_FALSE((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F)
            << "raw byte " << static_cast<int>(static_cast<unsigned char>(ch));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace deepshaft::test
