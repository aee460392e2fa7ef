// The scene generator refuses a shaft whose layout breaks its rules: a trigger a jump could leave, a hazard or
// pad at a stand spot, overlapping pads, level scenery in the platforms' column, a lower slab under the way down,
// a gap between slabs that holds a falling character, a hazard near the pads or the
// ways to them on the first pass, a deeper one that blocks a way too long or touches a pad, and writes nothing
// then.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace deepshaft::test
{
namespace
{
const std::string kTools = std::string(DEEPSHAFT_TEST_DIR) + "/../tools";

struct Command
{
    int exitCode = -1;
    std::string output; // standard output and error
};

Command run(const std::string& command)
{
    Command result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.output += buffer;
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the generator as its command line does, writing to `out`, after one change to the layout's tables.
Command generateWith(const std::string& change, const std::string& out)
{
    const std::string program = "import runpy, sys; sys.path.insert(0, '" + kTools + "'); import shaft_design as d; " +
                                change + "; sys.argv = ['make_game_scene', '" + out + "']; runpy.run_path('" + kTools +
                                "/make_game_scene.py', run_name='__main__')";
    return run("python3 -c \"" + program + "\"");
}
} // namespace

TEST(ShaftLayout, TheGeneratorRefusesABrokenLayoutAndWritesNothing)
{
    const struct
    {
        const char* name;
        const char* change;
        const char* says;
    } cases[] = {
        {"JumpLeavesTheTrigger", "d.TRIGGER_HEADROOM = 17.0", "above its highest surface"},
        {"BladeAtTheStandSpot", "d.PLATFORMS[6]['stand'] = (4, -2)", "within 3 of the stand spot"},
        {"PadAtTheStandSpot", "d.PLATFORMS[0]['pads'].append((3, -5, 3))", "pad lies within 3 of the stand spot"},
        {"PadsOverlap", "d.PLATFORMS[0]['pads'].append((3, -3, -3))", "two pads overlap"},
        {"LedgeInTheColumn", "d.LEDGE_WALLS[1] = (0, 0.75)", "reaches into the platform column"},
        {"SlabUnderALedge", "d.PLATFORMS[0]['slabs'].append((0, -2.5, 18, 6, 4))", "overlaps Platform1 slab"},
        // A step off toward the next platform must not drop onto a lower slab of the same platform, and no two
        // slabs leave a gap as wide as the character under less than its height.
        {"LowerSlabOnTheWayDown", "d.PLATFORMS[1]['slabs'][1] = (-10.5, -2.5, 3, 6, 7)",
         "Platform2: slab 1 lies below the way down to the next platform"},
        {"GapACharacterWedgesIn", "d.PLATFORMS[0]['slabs'][1] = (12, 2.0, 2, 6, 8)",
         "Platform1: slabs 0 and 1 leave a gap a character wedges in"},
        // The first pass keeps hazards 1.5 away from the pads and from the ways between stand spot and pads.
        {"FirstPassBladeByAPad", "d.PLATFORMS[2]['hazards'] = [('spinner', 0, 0, -3, 3.0, 180, 0)]",
         "Platform3: a spinner comes within 1.5 of a pad on the first pass"},
        {"FirstPassBladeOnTheWay", "d.PLATFORMS[0]['hazards'] = [('spinner', 0, 0, 1.5, 2.0, 180, 0)]",
         "Platform1: a spinner comes within 1.5 of the way from the stand spot to a pad on the first pass"},
        // Deeper, a blade may cross a way but must leave it clear for 40% of its period, and never touch a pad.
        {"DeepSawAcrossTheWay",
         "L = d.level_layouts(3)[0]; (sx, sz) = L['stand']; (k, px, pz) = L['pads'][0]; "
         "L['hazards'].append(('saw', 0, (sx + px) / 2, (sz + pz) / 2, 3.0, 240, 0))",
         "Level3 Platform1: a saw blocks the way from the stand spot to a pad 100% of the time"},
        {"DeepSawBetweenThePads",
         "L = d.level_layouts(3)[2]; (k, ax, az) = L['pads'][0]; (k, bx, bz) = L['pads'][1]; "
         "L['hazards'].append(('saw', 0, (ax + bx) / 2, (az + bz) / 2, 3.0, 240, 0))",
         "Level3 Platform3: a saw blocks the way between two pads 100% of the time"},
        {"OrbiterOverTheMainSlab", "d.ORBIT_RADIUS = 11.0", "Level6 Platform3: an orbiter sweeps over the main slab"},
        {"DeepSpinnerOverAPad",
         "L = d.level_layouts(9)[4]; (k, px, pz) = L['pads'][0]; L['hazards'].append(('spinner', 0, px, pz, 3.0, 200, "
         "0))",
         "Level9 Platform5: a spinner sweeps over a pad"},
    };
    TempDir temp;
    const std::string good = (temp.path() / "Good.json").string();
    const Command fine = generateWith("pass", good);
    ASSERT_EQ(fine.exitCode, 0) << fine.output;
    ASSERT_TRUE(std::filesystem::exists(good));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = (temp.path() / (std::string(c.name) + ".json")).string();
        const Command broken = generateWith(c.change, out);
        EXPECT_NE(broken.exitCode, 0) << broken.output;
        EXPECT_NE(broken.output.find("nothing written"), std::string::npos) << broken.output;
        EXPECT_NE(broken.output.find(c.says), std::string::npos) << broken.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}
} // namespace deepshaft::test
