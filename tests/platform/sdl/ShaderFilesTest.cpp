// The built-in GLSL files and the variants built from them: every switch a program's files declare is given,
// only those, each with a declared value, right after the #version line; anything else is refused by name.
#include "platform/render/gl/ShaderFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
// An unknown name yields an empty view, so a file missing from the build fails the prefix check,
// with its name in the trace.
TEST(ShaderFiles, EveryProgramsFilesAreBuiltInAndStartWithTheirVersionLine)
{
    for (const char* name : {"mesh.vert.glsl", "mesh.frag.glsl", "shadow_depth.vert.glsl", "shadow_depth.frag.glsl",
                             "particle.vert.glsl", "particle.frag.glsl", "ui.vert.glsl", "ui.frag.glsl"})
    {
        SCOPED_TRACE(name);
        const std::string_view text = shaderFile(name);
        // The version line is 16 characters with its newline. On a shorter text substr from 0 just
        // returns what there is, so the comparison fails without throwing.
        EXPECT_EQ(text.substr(0, 16), "#version 300 es\n");
        // A view whose length took in a terminating zero would fail here.
        EXPECT_EQ(text.find('\0'), std::string_view::npos);
    }
    EXPECT_TRUE(shaderFile("mesh.geom.glsl").empty());
}

TEST(ShaderFiles, DeclaredVariantsAreReadFromTheirCommentLines)
{
    // The last line contains the word "variant" but does not begin with it after the slashes, so
    // it must add no third entry.
    const std::vector<ShaderVariant> variants = declaredVariants(
        "#version 300 es\n// variant SHAPE 0 1 2\nfloat x;\n// variant OUTLINE 0 1\n// not a variant\n");
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].name, "SHAPE");
    EXPECT_EQ(variants[0].values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(variants[1].name, "OUTLINE");
    EXPECT_EQ(variants[1].values, (std::vector<int>{0, 1}));
}

TEST(ShaderFiles, AVariantDefinesItsSwitchesInBothStagesAfterTheVersionLine)
{
    auto sources = programSources("ui.vert.glsl", "ui.frag.glsl", {{"SHAPE", 3}});
    ASSERT_TRUE(sources) << sources.error();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // nothing comes before or between the two lines.
    for (const std::string& stage : sources.value())
        EXPECT_EQ(stage.rfind("#version 300 es\n#define SHAPE 3\n", 0), 0u) << stage.substr(0, 80);
    // A switch only one stage uses is still defined in both, so either may test it.
    auto mesh = programSources("mesh.vert.glsl", "mesh.frag.glsl",
                               {{"OUTLINE", 1},
                                {"UNLIT", 0},
                                {"HEMISPHERE", 1},
                                {"RIM", 0},
                                {"SURFACE_DETAIL", 1},
                                {"SHADOWS", 0},
                                {"SOFT_SHADOWS", 0},
                                {"VERTEX_LIGHT", 1}});
    ASSERT_TRUE(mesh) << mesh.error();
    EXPECT_NE(mesh.value()[1].find("#define OUTLINE 1\n"), std::string::npos);
    EXPECT_NE(mesh.value()[0].find("#define HEMISPHERE 1\n"), std::string::npos);
}

// Each row departs in one way from the accepted call with ui.vert.glsl and SHAPE 3. OUTLINE is
// accepted for the mesh pair above but refused here, because switches belong to a program's own
// files.
TEST(ShaderFiles, WrongSwitchesAreRefusedByName)
{
    const struct
    {
        const char* vertex;
        std::vector<ShaderSwitch> switches;
        // Matched as a part of the error, so the full message may say more.
        const char* named;
    } cases[] = {
        {"ui.vert.glsl", {}, "SHAPE not given"},
        {"ui.vert.glsl", {{"SHAPE", 5}}, "SHAPE cannot be 5"},
        {"ui.vert.glsl", {{"SHAPE", 1}, {"SHAPE", 1}}, "SHAPE given twice"},
        {"ui.vert.glsl", {{"SHAPE", 1}, {"OUTLINE", 1}}, "no switch OUTLINE"},
        {"ui.vertex.glsl", {{"SHAPE", 1}}, "no shader file ui.vertex.glsl"},
    };
    for (const auto& c : cases)
    {
        auto sources = programSources(c.vertex, "ui.frag.glsl", c.switches);
        // A set that is wrongly accepted ends the test here, before error() is read, and the
        // remaining rows do not run.
        ASSERT_FALSE(sources) << c.named;
        EXPECT_NE(sources.error().find(c.named), std::string::npos) << sources.error();
    }
}
} // namespace
} // namespace deepshaft
