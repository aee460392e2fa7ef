// The autopilot of the headless runner plays the built-in shaft: its report lines, the cause that ends a run
// and the record it leaves in a fresh data folder.
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "app/HeadlessTestSupport.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace deepshaft::test
{
namespace
{
// Capture groups: 1 the seed, 2 the depth with two decimals, 3 the seconds with one, 4 the cause.
// The anchors and the closed list of causes make a new cause or extra text fail to match.
const std::regex kLastLine(R"(^autopilot: seed (\d+) reached (\d+\.\d\d) km in (\d+\.\d) s, ended by )"
                           R"((resource1|resource2|resource3|blade|fireball|limit)$)");

// The defaults mean "not found": km stays at -1 unless the last line matches, so a caller tells a
// missing report from a run of 0.00 km.
struct Ending
{
    float km = -1.0f;
    std::string cause;
    int kilometreLines = 0;
};

Ending ending(const HeadlessRun& run, const std::string& seed)
{
    Ending e;
    // Searching backwards from position 0 can only match at the start of the line. The space after
    // the seed keeps seed 8 from counting lines of seed 80.
    for (const std::string& line : run.lines)
        if (line.rfind("autopilot: seed " + seed + " passed ", 0) == 0)
            ++e.kilometreLines;
    std::smatch m;
    if (!run.lines.empty() && std::regex_match(run.lines.back(), m, kLastLine) && m[1] == seed)
    {
        e.km = std::stof(m[2]);
        e.cause = m[4];
    }
    return e;
}

// The save holds depth as a negative score, so -3.47 comes back as 3.47 km. With no save the
// result is -1, which no printed depth can match.
float savedRecordKm(const TempDir& data)
{
    EngineLog log;
    const auto record = SaveSystem::LoadPlayer(DataFolder(data.str()), log);
    return record ? -record->recordScore : -1.0f;
}
} // namespace

TEST(Autopilot, ARunEndsWithItsCauseAndSavesTheDepthItPrints)
{
    // A whole run with the full depth limit (a careful player's, which ends sooner than the expert's), and one
    // cut short by a low limit, which pausing saves.
    const struct
    {
        const char* seed;
        const char* options;
        bool limited;
    } cases[] = {{"8", "--skill careful", false}, {"2", "--depth-limit 1", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        TempDir data;
        const HeadlessRun run = runHeadless(data.str(), std::string("--autopilot --seed ") + c.seed + " " + c.options);
        ASSERT_EQ(run.exitCode, 0);
        const Ending e = ending(run, c.seed);
        ASSERT_GE(e.km, 0.0f) << (run.lines.empty() ? std::string("no output") : run.lines.back());
        if (c.limited)
        {
            EXPECT_EQ(e.cause, "limit");
            EXPECT_GE(e.km, 1.0f);
        }
        else
        {
            EXPECT_NE(e.cause, "limit") << "runs end before 20 km";
            EXPECT_GT(e.km, 1.0f) << "the autopilot gets past the first kilometre";
        }
        EXPECT_EQ(e.kilometreLines, static_cast<int>(e.km)) << "one line per kilometre reached";
        EXPECT_NEAR(savedRecordKm(data), e.km, 0.005f) << "the saved record is the depth printed";
    }
}

TEST(Autopilot, RefusesAScriptAlongsideIt)
{
    TempDir data;
    const HeadlessRun run = runHeadless(data.str(), "--autopilot --demo");
    EXPECT_EQ(run.exitCode, 2);
    const HeadlessRun bad = runHeadless(data.str(), "--autopilot --depth-limit 0");
    EXPECT_EQ(bad.exitCode, 2);
    const HeadlessRun unknownSkill = runHeadless(data.str(), "--autopilot --skill pro");
    EXPECT_EQ(unknownSkill.exitCode, 2);
}

TEST(Autopilot, EverySkillEndsWithTheSameLastLineAndNamesTheBladeThatStruck)
{
    // The human-like skills play from what the screen shows; a run ended by a blade names it first.
    for (const char* skill : {"casual", "careful", "expert"})
    {
        SCOPED_TRACE(skill);
        TempDir data;
        const HeadlessRun run =
            runHeadless(data.str(), std::string("--autopilot --seed 3 --depth-limit 1 --skill ") + skill);
        ASSERT_EQ(run.exitCode, 0);
        const Ending e = ending(run, "3");
        ASSERT_GE(e.km, 0.0f) << (run.lines.empty() ? std::string("no output") : run.lines.back());
        EXPECT_NEAR(savedRecordKm(data), e.km, 0.005f);
        const std::string struck = "autopilot: seed 3 struck by ";
        int named = 0;
        for (const std::string& line : run.lines)
            if (line.rfind(struck, 0) == 0)
            {
                ++named;
                EXPECT_GT(line.size(), struck.size());
                EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
            }
        EXPECT_EQ(named, e.cause == "blade" ? 1 : 0);
    }
}
} // namespace deepshaft::test
