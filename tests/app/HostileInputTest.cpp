// Hostile input to the headless runner, each a row: scene files, scripts and command lines built to
// break it. Every row ends with one clear message and the exit code it names, within bounded time (a
// 120 s alarm) and bounded memory (the peak resident size, which grew with the square of the nesting
// depth while object paths were stored whole).
#include "replay/ReplayFormat.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace deepshaft::test
{
namespace
{
namespace fs = std::filesystem;

// Kilobytes, as wait4 reports on Linux, so 512 MiB. The row of 256 nested names shows the margin:
// its names come to 256 x 48 KiB = 12 MiB, while a whole path kept for each object would add up to
// 48 KiB x (1 + 2 + ... + 256), about 1.5 GiB.
constexpr long kMemoryBoundKb = 512 * 1024; // far above a normal run, far below the old deep-scene cost

struct Outcome
{
    // Stays -1 when no pipe could be made, and is set to -1 when a signal ends the program, the
    // alarm's included. No row expects -1, so both fail the test.
    int exitCode = -1;
    std::string output; // standard output and standard error together
    long peakKb = 0;
};

// Starts the program with fork and execv, not through a shell, so arguments that are empty or hold
// raw bytes arrive unchanged. The parent collects the output through a pipe until it ends, then
// takes the exit code and peak memory.
Outcome runProgram(std::string exe, const std::vector<std::string>& args)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    // Both output streams go to the one pipe, so a message is found whichever it is printed on.
    // The alarm is set before execv because a pending alarm carries over into the new program,
    // where it ends a run that hangs. Exit code 127 is reached only when execv fails.
    if (child == 0)
    {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::alarm(120);
        std::vector<char*> argv;
        argv.push_back(exe.data());
        // argv wants writable strings and args is const. The loop takes references, so the
        // pointers lead into this vector, which must stay unchanged until execv.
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
    // Reading comes before waiting: a program with more output than the pipe holds would otherwise
    // block on its write while the parent blocks on it. The loop ends when the last write end is
    // closed, which is why the parent closed its own just above.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // wait4 fills this in for the one child waited for. getrusage for all children would give the
    // largest of them so far, and one heavy row would spoil the rows after it.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.peakKb = usage.ru_maxrss;
    return outcome;
}

Outcome runHeadless(const std::vector<std::string>& args)
{
    return runProgram(DEEPSHAFT_HEADLESS_EXE, args);
}

// A scene that only a pipe holds: a writer feeds the FIFO once and is gone, so a second open of the
// path would wait forever.
std::vector<std::string> withSceneInAFifo(const fs::path& folder, const std::string& text)
{
    const fs::path fifo = folder / "scene.fifo";
    // The text in brackets names no file, so the run is refused and the row, which expects exit
    // code 0, fails.
    if (::mkfifo(fifo.c_str(), 0600) != 0)
        return {"--scene", "(mkfifo failed)"};
    // The writer needs a process of its own, since opening the FIFO for writing waits until the
    // game opens it for reading. If the game never does, the alarm ends the writer, its limit ten
    // seconds longer than the run's own.
    if (::fork() == 0)
    {
        ::alarm(130); // never outlives the run it feeds
        // The unnamed stream is closed at the end of this statement, so the text is in the pipe
        // before _exit, which would not flush it.
        std::ofstream(fifo, std::ios::binary) << text;
        ::_exit(0);
    }
    return {"--scene", fifo.string(), "--frames", "2"};
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Puts each object in its parent's children list. Two levels of A give {"objects": [{"name": "A",
// "children": [{"name": "A", "children": []}]}]}. The name goes in unescaped, so it must not hold
// quotes or backslashes.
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

// A recording of a few frames as the game writes it, then changed by `spoil`.
std::vector<std::string> withReplay(const fs::path& folder,
                                    const std::function<void(std::vector<std::uint8_t>&)>& spoil)
{
    ReplayFile file;
    // The builder fills the frames inside file, so their count is right only after the loop, and
    // the list of checks is sized from it there.
    ReplayBuilder builder(file.replay.frames);
    for (int i = 0; i < 40; ++i)
        builder.add({1.0f / 60.0f, i > 3 ? 1.0f : 0.0f, 0.0f, 0.0f, false, {}});
    file.checks.assign(replayCheckCount(file.replay.frames.count), 0);
    std::vector<std::uint8_t> bytes = encodeReplay(file);
    // Applied after encoding, so apart from what spoil changes the file is as the encoder wrote
    // it.
    spoil(bytes);
    std::ofstream(folder / "run.replay", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return {"--replay", (folder / "run.replay").string()};
}

std::vector<std::string> withScript(const fs::path& folder, const std::string& text)
{
    writeText(folder / "script.txt", text);
    return {"--script", (folder / "script.txt").string()};
}

// The data folder's settings file holds the text; the game runs two frames on it.
std::vector<std::string> withSettings(const fs::path& folder, const std::string& text)
{
    // The same path the test gives as --data-dir. It has to exist before the file is written, and
    // the game has not run yet to create it.
    fs::create_directories(folder / "data");
    writeText(folder / "data" / "settings.json", text);
    return {"--frames", "2"};
}

struct Case
{
    const char* name;
    SetUp setUp;
    int exitCode;
    std::string expected; // text the output must hold
};

// In a chain each object adds two levels of values, itself and its children list, below the top
// object and its list. 12800 objects make 25602 levels, so the 1024-level limit on values refuses
// them. 257 objects make only 516, which passes that limit and reaches the one of 256 objects.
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
         const std::string spaces(1 << 20, ' ');
         // 64 blocks of 1 MiB reach the limit exactly, and the braces after them go past it. JSON
         // allows blanks before a value, so the size is the only thing to refuse.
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
    {"SceneReadOnceFromAFifo", [](const fs::path& f) { return withSceneInAFifo(f, R"({"objects": [{"name": "A"}]})"); },
     0, ""},
    {"SceneWithAKeyGivenTwice",
     [](const fs::path& f) { return withScene(f, R"({"objects": [{"name": "A", "name": "B"}]})"); }, 1,
     "objects[0].name: the key 'name' is given twice"},
    {"SceneWithAWholeNumberPastItsField",
     [](const fs::path& f)
     {
         // 2^64 - 1 still fits an unsigned 64-bit number, so the text is a proper whole number and
         // the refusal comes from the range of the field.
         return withScene(
             f,
             R"({"objects": [{"name": "P", "components": [{"type": "PlayerController", "characterList": [0, 18446744073709551615]}]}]})");
     },
     1, "objects[0].components[0].characterList[1]: 18446744073709551615 does not fit a whole-number field"},
    {"SceneWithRawBytesInAName",
     [](const fs::path& f) { return withScene(f, R"({"objects": [{"name": "A", "x\u001b[2J": 1}]})"); }, 1,
     "unknown key 'x\\x1B[2J'"},
    // Scripts.
    {"ScriptFromAnEndlessDevice",
     [](const fs::path&) {
         // The device gives no line end, so the first line would grow without limit. In the row
         // after it the second line is 2 + 1048575 = 1048577 bytes long, one over 1 MiB.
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
         // 1e1 stands for 10 and 2.5e-1 for 0.25; the --frames option added below takes the same
         // 1e1, so script and command line must both accept this notation.
         std::vector<std::string> args = withScript(f, "frames 1e1\nwait 2.5e-1\n");
         args.insert(args.end(), {"--frames", "1e1"});
         return args;
     },
     0, ""},
    {"ScriptTeleportBeyondAFloat", [](const fs::path& f) { return withScript(f, "teleport 1e39 0 0\n"); }, 2,
     "script line 1: '1e39' is larger than a float holds (about 3.4e38); usage: teleport X Y Z"},
    {"ScriptDragBeyondAFloat", [](const fs::path& f) { return withScript(f, "drag 1e39 0\n"); }, 2,
     "script line 1: '1e39' is larger than a float holds"},
    {"ScriptWaitTooSmallForAFloat", [](const fs::path& f) { return withScript(f, "wait 1e-300\n"); }, 2,
     "script line 1: '1e-300' is too small for a float, which would hold it as 0"},
    {"ScriptZeroWrittenLongIsStillZero", [](const fs::path& f) { return withScript(f, "wait 0e-300\ndrag -0.0 0\n"); },
     0, ""},
    // Replay files: refused with what is wrong, before anything plays.
    {"ReplayFromAnEndlessDevice",
     [](const fs::path&) {
         return std::vector<std::string>{"--replay", "/dev/zero"};
     },
     2, "cannot play '/dev/zero': "},
    {"ReplayIsAFolder",
     [](const fs::path& f) {
         return std::vector<std::string>{"--replay", f.string()};
     },
     2, "cannot play '"},
    {"ReplayIsMissing",
     [](const fs::path& f) {
         return std::vector<std::string>{"--replay", (f / "nope.replay").string()};
     },
     2, "cannot play '"},
    {"ReplayIsASaveFile",
     [](const fs::path& f) { return withReplay(f, [](std::vector<std::uint8_t>& b) { b.assign(370, 0); }); }, 2,
     "not a replay file"},
    {"ReplayCutShort",
     [](const fs::path& f) { return withReplay(f, [](std::vector<std::uint8_t>& b) { b.resize(30); }); }, 2,
     "truncated"},
    {"ReplayWithAFlippedBit",
     [](const fs::path& f) { return withReplay(f, [](std::vector<std::uint8_t>& b) { b[40] ^= 4; }); }, 2,
     "damaged or truncated"},
    {"ReplayOfALaterFormat",
     [](const fs::path& f) { return withReplay(f, [](std::vector<std::uint8_t>& b) { b[4] = 9; }); }, 2,
     "format version 9"},
    {"ReplayWithAScript",
     [](const fs::path& f)
     {
         // Left unspoiled, so the refusal comes from the --demo option beside the recording and
         // not from the file.
         std::vector<std::string> args = withReplay(f, [](std::vector<std::uint8_t>&) {});
         args.insert(args.end(), {"--demo"});
         return args;
     },
     2, "--replay plays the recording alone"},
    // Command lines.
    {"FrameTimeUnderAMicrosecond",
     [](const fs::path&) {
         return std::vector<std::string>{"--dt", "1e-7"};
     },
     2, "bad value for --dt: '1e-7' (want a number from 0.000001 to 1)"},
    {"FrameTimeThatAFloatHoldsAsZero",
     [](const fs::path&) {
         // Above zero as a double, but below the smallest float, about 1.4e-45, so it would turn
         // into a frame time of 0.
         return std::vector<std::string>{"--dt", "1e-300"};
     },
     2, "bad value for --dt: '1e-300' is too small for a float"},
    {"FrameTimeOverASecond",
     [](const fs::path&) {
         return std::vector<std::string>{"--dt", "1.5"};
     },
     2, "bad value for --dt: '1.5'"},
    {"FrameTimeAtItsBoundsRuns",
     [](const fs::path& f)
     {
         std::vector<std::string> args = withScene(f, R"({"objects": [{"name": "A"}]})");
         args.insert(args.end(), {"--dt", "1e-6", "--dt", "1"});
         return args;
     },
     0, ""},
    {"DepthLimitBeyondAFloat",
     [](const fs::path&) {
         return std::vector<std::string>{"--depth-limit", "1e39"};
     },
     2, "bad value for --depth-limit: '1e39' is larger than a float holds"},
    {"DepthLimitThatAFloatHoldsAsZero",
     [](const fs::path&) {
         return std::vector<std::string>{"--depth-limit", "1e-60"};
     },
     2, "bad value for --depth-limit: '1e-60' is too small for a float"},
    {"SeedPastItsRange",
     [](const fs::path&) {
         return std::vector<std::string>{"--seed", "4294967296"};
     },
     2, "bad value for --seed: '4294967296' (want a whole number from 0 to 4294967295)"},
    {"OptionWithRawBytes", [](const fs::path&) { return std::vector<std::string>{"--\x01\xc3\xa9\x7f"}; }, 2,
     "unknown option '--\\x01\xc3\xa9\\x7F'"},
    {"CommandLineNumberInHexadecimal",
     [](const fs::path&) {
         // The C library's strtod would read this as 16; the row wants it refused.
         return std::vector<std::string>{"--frames", "0x10"};
     },
     2, "bad value for --frames"},
    {"Help", [](const fs::path&) { return std::vector<std::string>{"--help"}; }, 0, "usage: deepshaft-headless"},
    // The settings file: the game plays on with the defaults and keeps the file aside.
    {"SettingsNestedTwoHundredThousandDeep",
     [](const fs::path& f) { return withSettings(f, "{\"version\": 1, \"a\": " + std::string(200000, '[')); }, 0,
     "not used: it nests deeper than 32 levels; the defaults are used"},
    {"SettingsWithRawBytes",
     [](const fs::path& f) { return withSettings(f, "{\"version\": 1, \"\x01\xff\x1b[31m\": 1"); }, 0,
     "not used: it is not JSON"},
    {"SettingsFromANewerGame",
     [](const fs::path& f) { return withSettings(f, "{\"version\": 99999999999999999999999}"); }, 0, "not used: it"},
};

class HostileInput : public testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(HostileInput, EndsWithOneClearMessageInBoundedTimeAndMemory)
{
    const Case& c = GetParam();
    TempDir temp;
    // The folder is only named here, not made; withSettings makes it when it needs a file inside.
    // The other rows' files go beside it, into the temporary folder itself.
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

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// Option values both executables refuse alike, before anything opens: they read their command lines one way.
struct OptionCase
{
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

// Here 0x720 is not hexadecimal but a width of 0 and a height of 720, and 0 is below the least
// side of 1. 2.5 is a proper number, refused only because frames are whole. The empty values rely
// on runProgram, which passes an empty argument on as it is.
const OptionCase kOptionCases[] = {
    {"EmptyDataFolder", {"--data-dir", ""}, "--data-dir needs a value, and the one given is empty"},
    {"EmptyScene", {"--scene", ""}, "--scene needs a value, and the one given is empty"},
    {"EmptyScript", {"--script", ""}, "--script needs a value, and the one given is empty"},
    {"MissingValue", {"--scene"}, "--scene needs a value"},
    {"FramesBeyondAFloat", {"--frames", "1e39"}, "bad value for --frames: '1e39' is larger than a float holds"},
    {"FramesNotWhole", {"--frames", "2.5"}, "bad value for --frames: '2.5' (want a whole number from 0 to"},
    {"SizeOutOfRange", {"--size", "0x720"}, "bad value for --size: '0x720' (want WxH, each 1 to 8192)"},
};

// The game's own executable joins in only where the build defines its path; otherwise the rows run
// on the headless one alone.
std::vector<std::string> executables()
{
    std::vector<std::string> exes = {DEEPSHAFT_HEADLESS_EXE};
#ifdef DEEPSHAFT_GAME_EXE
    exes.push_back(DEEPSHAFT_GAME_EXE);
#endif
    return exes;
}

class HostileOption : public testing::TestWithParam<OptionCase>
{
};
} // namespace

TEST_P(HostileOption, RefusedWithExitTwoAndAMessageByBothExecutables)
{
    const OptionCase& c = GetParam();
    TempDir temp;
    std::vector<std::string> args = {"--data-dir", (temp.path() / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (const std::string& exe : executables())
    {
        const Outcome run = runProgram(exe, args);
        EXPECT_EQ(run.exitCode, 2) << exe << ": " << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << exe << ": " << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find("usage: "), std::string::npos) << exe << ": " << run.output.substr(0, 2000);
    }
    // Looked at once after the loop, which covers both runs: they were given the same folder, and
    // the test removes nothing in between.
    EXPECT_FALSE(fs::exists(temp.path() / "data")) << "nothing is written before the command line is read";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileOption, testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace deepshaft::test
