// The frame the renderer gets from a live scene: which meshes, outlines, fog, particles and interface
// items it holds, where things land on screen, and the character's procedural pose.
#include "platform/runtime/SceneFrameBuilder.h"

#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/PoseBlend.h"
#include "platform/render/PoseStyle.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace deepshaft
{
namespace
{
constexpr int kWidth = 1920, kHeight = 1080; // the harness's screen size

class SceneFrameBuilderTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(h.started()) << "fixture scene failed to load"; }

    RenderFrame build()
    {
        RenderFrame frame;
        builder.build(h.scene(), kWidth, kHeight, frame);
        return frame;
    }
    // The instance drawn for the object's renderer, found by its unique colour.
    static const MeshInstance* instanceOf(const RenderFrame& frame, glm::vec4 color)
    {
        auto it = std::find_if(frame.meshes.begin(), frame.meshes.end(),
                               [&](const MeshInstance& m)
                               { return glm::all(glm::lessThan(glm::abs(m.color - color), glm::vec4(1e-4f))); });
        return it == frame.meshes.end() ? nullptr : &*it;
    }
    const MeshInstance* instanceOf(const RenderFrame& frame, const std::string& object)
    {
        return instanceOf(frame, h.get<MeshRenderer>(object).materials.at(0).color);
    }
    glm::mat4 bodyModel()
    {
        const RenderFrame frame = build();
        const MeshInstance* body = instanceOf(frame, "Body");
        EXPECT_NE(body, nullptr);
        return body != nullptr ? body->model : glm::mat4(0.0f);
    }

    test::SceneHarness h{"render_frame.json"};
    SceneFrameBuilder builder;
};

TEST_F(SceneFrameBuilderTest, OneInstancePerRendererOfAShownObject)
{
    const RenderFrame frame = build();
    // Shown: Shown, RightMarker, LitChild, UnlitChild, Pad (two slots, still one instance), Body.
    EXPECT_EQ(frame.meshes.size(), 6u);
    for (const char* shown : {"Shown", "RightMarker", "LitChild", "UnlitChild", "Body"})
    {
        SCOPED_TRACE(shown);
        const MeshInstance* m = instanceOf(frame, shown);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(glm::vec3(m->model[3]), h.find(shown).transform().worldPosition());
    }
    // Under an inactive parent, or with the renderer switched off: not drawn.
    EXPECT_EQ(instanceOf(frame, "HiddenChild"), nullptr);
    EXPECT_EQ(instanceOf(frame, "SwitchedOff"), nullptr);
    EXPECT_EQ(instanceOf(frame, "RightMarker")->mesh, MeshKind::Sphere);
    EXPECT_EQ(instanceOf(frame, "LitChild")->mesh, MeshKind::Cylinder);

    // Showing the parent brings its child in; hiding an object takes it out.
    h.find("HiddenParent").setActive(true);
    h.find("Shown").setActive(false);
    const RenderFrame after = build();
    EXPECT_NE(instanceOf(after, "HiddenChild"), nullptr);
    EXPECT_EQ(instanceOf(after, "Shown"), nullptr);
    EXPECT_EQ(after.meshes.size(), 6u);
}

TEST_F(SceneFrameBuilderTest, RenderersJoiningAndLeavingTheSceneAreDrawnAndDropped)
{
    // Leavers in every position of the render state's list; the rest keep being drawn where they are.
    for (const char* leaver : {"Shown", "Body", "Pad"})
    {
        SCOPED_TRACE(leaver);
        test::SceneHarness fresh{"render_frame.json"};
        ASSERT_TRUE(fresh.started());
        const glm::vec3 place = fresh.find(leaver).transform().worldPosition();
        fresh.scene().destroy(fresh.find(leaver));
        RenderFrame frame;
        builder.build(fresh.scene(), kWidth, kHeight, frame);
        EXPECT_EQ(frame.meshes.size(), 5u);
        EXPECT_TRUE(std::none_of(frame.meshes.begin(), frame.meshes.end(),
                                 [&](const MeshInstance& m) { return glm::vec3(m.model[3]) == place; }));
        for (const char* kept : {"RightMarker", "LitChild", "UnlitChild"})
        {
            const MeshInstance* m = instanceOf(frame, fresh.get<MeshRenderer>(kept).color());
            ASSERT_NE(m, nullptr) << kept;
            EXPECT_EQ(glm::vec3(m->model[3]), fresh.find(kept).transform().worldPosition()) << kept;
        }
    }

    // A renderer added to a live object is drawn from the next frame built.
    MeshRenderer& added = h.scene().addComponent<MeshRenderer>(h.find("Sparks"));
    added.setColor({0.3f, 0.6f, 0.9f, 1.0f});
    const RenderFrame frame = build();
    const MeshInstance* m = instanceOf(frame, glm::vec4(0.3f, 0.6f, 0.9f, 1.0f));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(glm::vec3(m->model[3]), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(SceneFrameBuilderTest, InstanceFollowsItsObjectAndItsParentsMoves)
{
    build();
    h.find("Lit").transform().setLocalPosition({4.0f, 3.0f, 1.0f});
    h.find("LitChild").transform().setLocalScale({1.0f, 2.0f, 1.0f});
    const RenderFrame frame = build();
    const MeshInstance* child = instanceOf(frame, "LitChild");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(glm::vec3(child->model[3]), glm::vec3(4.0f, 3.0f, 1.0f));
    EXPECT_NEAR(glm::length(glm::vec3(child->model[1])), 2.0f, 1e-6f);
    EXPECT_EQ(child->model, h.find("LitChild").transform().worldMatrix());
}

TEST_F(SceneFrameBuilderTest, InstanceCarriesTheObjectsWorldScale)
{
    const RenderFrame frame = build();
    const MeshInstance* pad = nullptr;
    for (const MeshInstance& m : frame.meshes)
        if (glm::vec3(m.model[3]) == glm::vec3(-3.0f, 0.0f, 0.0f))
            pad = &m;
    ASSERT_NE(pad, nullptr);
    EXPECT_NEAR(glm::length(glm::vec3(pad->model[0])), 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(pad->model[1])), 0.5f, 1e-5f);
}

TEST_F(SceneFrameBuilderTest, TwoSlotRendererShowsAChangeOfItsCoreSlot)
{
    MeshRenderer& pad = h.get<MeshRenderer>("Pad");
    auto padColor = [&]
    {
        const RenderFrame frame = build();
        for (const MeshInstance& m : frame.meshes)
            if (glm::vec3(m.model[3]) == glm::vec3(-3.0f, 0.0f, 0.0f))
                return m.color;
        ADD_FAILURE() << "no pad instance";
        return glm::vec4(0.0f);
    };
    const glm::vec4 resting = padColor();
    // Mostly the core slot's colour: greener than the grey rim.
    EXPECT_GT(resting.g, resting.r + 0.2f);

    // The charging look swaps both slots (as the pads do); the drawn colour follows visibly.
    std::vector<Material> charging = pad.materialArray();
    charging[0].color = {1.0f, 1.0f, 1.0f, 1.0f};
    charging[1].color = {0.4f, 1.0f, 0.5f, 1.0f};
    pad.setMaterials(charging);
    const glm::vec4 lit = padColor();
    EXPECT_GT(glm::length(glm::vec3(lit - resting)), 0.3f);
    EXPECT_GT(lit.g, lit.r);
}

TEST_F(SceneFrameBuilderTest, OutlineFollowsAnEnabledHighlightOnTheObjectOrAnAncestor)
{
    const RenderFrame frame = build();
    const MeshInstance* lit = instanceOf(frame, "LitChild");
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->outline);
    EXPECT_EQ(lit->outlineColor, glm::vec4(0.1f, 0.9f, 0.2f, 1.0f));
    EXPECT_FALSE(instanceOf(frame, "UnlitChild")->outline); // its highlight is switched off
    EXPECT_FALSE(instanceOf(frame, "Shown")->outline);

    // The game switches highlights on and off as the character moves between surfaces.
    h.get<OutlineHighlight>("Lit").setEnabled(false);
    h.get<OutlineHighlight>("Unlit").setEnabled(true);
    const RenderFrame after = build();
    EXPECT_FALSE(instanceOf(after, "LitChild")->outline);
    EXPECT_TRUE(instanceOf(after, "UnlitChild")->outline);
}

TEST_F(SceneFrameBuilderTest, FogAndBackgroundFollowTheScenesFog)
{
    const RenderFrame frame = build();
    EXPECT_EQ(frame.fogColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(frame.fogStart, 12.0f);
    EXPECT_EQ(frame.fogEnd, 90.0f);
    EXPECT_EQ(frame.clearColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));

    // A level's fog fade changes the colour during play: the next frame shows it.
    h.scene().system<SceneRenderState>().fog.color = {0.6f, 0.2f, 0.3f, 1.0f};
    const RenderFrame faded = build();
    EXPECT_EQ(faded.fogColor, glm::vec4(0.6f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(faded.clearColor, glm::vec4(0.6f, 0.2f, 0.3f, 1.0f));

    // Without fog nothing fades within the camera's reach.
    h.scene().system<SceneRenderState>().fog.enabled = false;
    EXPECT_GT(build().fogStart, 500.0f);
}

TEST_F(SceneFrameBuilderTest, WorldPointsLandOnScreenAsTheCameraSeesThem)
{
    const RenderFrame frame = build();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    EXPECT_EQ(frame.cameraPosition, glm::vec3(0.0f, 0.0f, -10.0f));
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const auto centre = worldToScreen({0.0f, 0.0f, 0.0f}, viewProjection, {kWidth, kHeight});
    const auto right =
        worldToScreen(h.find("RightMarker").transform().worldPosition(), viewProjection, {kWidth, kHeight});
    const auto above = worldToScreen(h.find("Lit").transform().worldPosition(), viewProjection, {kWidth, kHeight});
    ASSERT_TRUE(centre && right && above);
    EXPECT_NEAR(centre->pixel.x, kWidth / 2.0f, 0.5f);
    // Left-handed: +x is on the right of a camera looking along +z; +y is up (smaller top-left y).
    EXPECT_GT(right->pixel.x, kWidth / 2.0f + 100.0f);
    EXPECT_LT(above->pixel.y, kHeight / 2.0f - 100.0f);

    // Turning the camera to look along +x puts the marker in the middle of the screen.
    SceneObject camera = h.find("MainCamera");
    camera.transform().setWorldPosition({-10.0f, 0.0f, 0.0f});
    camera.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    const RenderFrame turned = build();
    const auto ahead = worldToScreen({3.0f, 0.0f, 0.0f}, turned.projection * turned.view, {kWidth, kHeight});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->pixel.x, kWidth / 2.0f, 0.5f);
}

TEST_F(SceneFrameBuilderTest, InterfaceTurnsIntoTopLeftPixels)
{
    const RenderFrame frame = build();
    ASSERT_EQ(frame.ui.size(), 3u);
    const float s = h.scene().system<UiSystem>().scaleFactor();

    // The lower-left corner panel sits at the bottom of a top-left screen.
    const UiItem& corner = frame.ui[0];
    EXPECT_EQ(corner.kind, UiItemKind::RoundedRect);
    EXPECT_NEAR(corner.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.max.x, 200.0f * s, 1e-3f);
    EXPECT_NEAR(corner.min.y, kHeight - 100.0f * s, 1e-3f);
    EXPECT_NEAR(corner.max.y, kHeight, 1e-3f);
    EXPECT_EQ(corner.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));

    // The upper-right ring at the top.
    const UiItem& ring = frame.ui[1];
    EXPECT_EQ(ring.kind, UiItemKind::Ring);
    EXPECT_NEAR(ring.min.y, 0.0f, 1e-3f);
    EXPECT_NEAR(ring.max.x, kWidth, 1e-3f);
    EXPECT_GT(ring.thickness, 1.0f);
    EXPECT_LT(ring.thickness, 300.0f * s * 0.25f);

    // The caption keeps its text, size and alignment, on the same rectangle the widget has.
    const UiItem& caption = frame.ui[2];
    const UiRect rect = h.get<Widget>("Caption").screenRect();
    EXPECT_EQ(caption.kind, UiItemKind::Text);
    EXPECT_EQ(caption.text, "Depth: 1.00 km");
    EXPECT_NEAR(caption.fontSize, 40.0f * s, 1e-3f);
    EXPECT_EQ(caption.align, -1);
    EXPECT_NEAR(caption.min.y, kHeight - rect.max.y, 1e-3f);
    EXPECT_NEAR(caption.max.y, kHeight - rect.min.y, 1e-3f);
}

TEST_F(SceneFrameBuilderTest, LiveParticlesOfShownSystemsAreDrawn)
{
    h.frame(2);
    const RenderFrame frame = build();
    ASSERT_EQ(frame.particles.size(), 12u);
    for (const ParticleSprite& p : frame.particles)
    {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
        EXPECT_GT(p.color.a, 0.0f);
        EXPECT_LE(p.color.a, 1.0f);
    }
    h.find("Sparks").setActive(false);
    EXPECT_TRUE(build().particles.empty());
}

TEST_F(SceneFrameBuilderTest, CharacterStandsStillWithoutAnimationParameters)
{
    h.frame(10);
    const glm::mat4 rest = bodyModel();
    EXPECT_EQ(glm::vec3(rest[3]), glm::vec3(0.0f, 1.0f, 5.0f));
    EXPECT_NEAR(rest[1].y, 1.0f, 1e-5f);
}

TEST_F(SceneFrameBuilderTest, RunningBobsAndLeansForward)
{
    h.get<Animator>("Player").setBool("isRunning", true);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        h.frame();
        const glm::mat4 m = bodyModel();
        highest = std::max(highest, m[3].y - 1.0f);
        // Leaning forward: the body's up axis tips toward the character's facing (+z).
        if (i > 20)
        {
            EXPECT_GT(m[1].z, 0.1f);
        }
    }
    EXPECT_GT(highest, 0.05f);
    // The game's own pose of the character is untouched.
    EXPECT_EQ(h.find("Body").transform().worldPosition(), glm::vec3(0.0f, 1.0f, 5.0f));
    EXPECT_EQ(h.find("CharacterHolder").transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SceneFrameBuilderTest, JumpingTucksTheBody)
{
    h.get<Animator>("Player").setBool("isJumping", true);
    for (int i = 0; i < 30; ++i)
    {
        h.frame();
        build();
    }
    const glm::mat4 m = bodyModel();
    EXPECT_LT(glm::length(glm::vec3(m[1])), 0.9f); // squashed along its height
}

TEST_F(SceneFrameBuilderTest, PosesMoveOnInTheFramesStepNotWhenTheFrameIsBuilt)
{
    Animator& animator = h.get<Animator>("Player");
    animator.setBool("isRunning", true);
    // 1. Building frames moves nothing: the picture may be drawn any number of times per frame, or none.
    const glm::mat4 rest = bodyModel();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bodyModel(), rest);
    EXPECT_EQ(animator.pose().run, 0.0f);

    // 2. Each frame of the engine moves the pose on by its own game time, drawn or not.
    h.frame(3);
    EXPECT_NEAR(animator.pose().run, 3.0f * (1.0f / 60.0f) / PoseBlend::kBlendSeconds, 1e-5f);
    EXPECT_NE(bodyModel(), rest);

    // 3. Hidden, the pose is forgotten; shown again it starts from standing.
    h.frame(30);
    EXPECT_EQ(animator.pose().run, 1.0f);
    h.find("Player").setActive(false);
    h.frame();
    h.find("Player").setActive(true);
    h.frame();
    EXPECT_NEAR(animator.pose().run, (1.0f / 60.0f) / PoseBlend::kBlendSeconds, 1e-5f);
}

TEST_F(SceneFrameBuilderTest, DeathTriggerFallsTheCharacterOver)
{
    Animator& animator = h.get<Animator>("Player");
    animator.setBool("isRunning", true);
    for (int i = 0; i < 20; ++i)
    {
        h.frame();
        build();
    }
    animator.setBool("isRunning", false);
    animator.setTrigger("Death");
    for (int i = 0; i < 60; ++i)
    {
        h.frame();
        build();
    }
    // Lying down: the body's up axis is nearly horizontal, and it lies on the floor, not under it.
    const glm::mat4 m = bodyModel();
    const glm::vec3 up = glm::normalize(glm::vec3(m[1]));
    EXPECT_LT(std::abs(up.y), 0.1f);
    EXPECT_GT(m[3].y, 0.0f);
    EXPECT_EQ(h.get<Animator>("Player").pose().fall, 1.0f);
    EXPECT_EQ(h.get<Animator>("Player").pose().run, 0.0f);
}
} // namespace
TEST_F(SceneFrameBuilderTest, AnUprightScreenOpensTheViewWhenTheCameraSaysSo)
{
    // The projection's vertical scale is 1 / tan(fov / 2).
    const auto verticalFov = [&](int width, int height)
    {
        RenderFrame frame;
        builder.build(h.scene(), width, height, frame);
        return glm::degrees(2.0f * std::atan(1.0f / frame.projection[1][1]));
    };
    Camera& camera = *h.scene().system<SceneRenderState>().mainCamera();
    EXPECT_NEAR(verticalFov(720, 1280), 60.0f, 1e-3f) << "no portrait angle: the same on every screen";
    camera.portraitFieldOfView = 85.0f;
    EXPECT_NEAR(verticalFov(720, 1280), 85.0f, 1e-3f);
    EXPECT_NEAR(verticalFov(1280, 720), 60.0f, 1e-3f) << "landscape keeps its own";
    EXPECT_NEAR(glm::degrees(2.0f * std::atan(1.0f / camera.projection(720.0f / 1280.0f)[1][1])), 85.0f, 1e-3f)
        << "visibility checks see what is drawn";
}

TEST(PoseStyleMatrix, TheStyleSetsHowTheRunJumpAndFallLook)
{
    const PoseStyle alike;
    const auto upAxis = [](const glm::mat4& m) { return glm::normalize(glm::vec3(m[1])); };
    // The fall: onto the back tips the up axis to -z, onto the face to +z, onto the side along x.
    const struct
    {
        FallDirection fall;
        glm::vec3 lying;
    } falls[] = {
        {FallDirection::Back, {0, 0, -1}}, {FallDirection::Face, {0, 0, 1}}, {FallDirection::Side, {-1, 0, 0}}};
    for (const auto& f : falls)
    {
        PoseStyle style;
        style.fall = f.fall;
        const glm::vec3 up = upAxis(PoseBlend{0.0f, 0.0f, 1.0f, 0.0f}.matrix(style));
        EXPECT_GT(glm::dot(up, f.lying), 0.95f) << int(f.fall);
    }
    // A jump spin turns the facing about the height; without one the facing stays ahead.
    PoseStyle spinner;
    spinner.jumpSpin = 90.0f;
    const PoseBlend jumping{0.0f, 1.0f, 0.0f, 0.0f};
    const glm::vec3 spunFacing = glm::normalize(glm::vec3(jumping.matrix(spinner)[2]));
    const glm::vec3 facing = glm::normalize(glm::vec3(jumping.matrix(alike)[2]));
    EXPECT_GT(std::abs(spunFacing.x), 0.95f);
    EXPECT_GT(facing.z, 0.95f);
    // A bigger run lean tips further; a deeper tuck squashes more.
    PoseStyle eager;
    eager.lean = 30.0f;
    eager.jumpTuck = 0.3f;
    const PoseBlend running{1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_GT(upAxis(running.matrix(eager)).z, upAxis(running.matrix(alike)).z + 0.2f);
    EXPECT_LT(glm::length(glm::vec3(jumping.matrix(eager)[1])),
              glm::length(glm::vec3(jumping.matrix(alike)[1])) - 0.1f);
}

TEST_F(SceneFrameBuilderTest, TheShownModelsStyleShapesThePose)
{
    // A style on the posed holder's shown child is the one the character moves in.
    SceneObject holder = h.find("CharacterHolder");
    ASSERT_GT(holder.childCount(), 0);
    PoseStyle& style = h.scene().addComponent<PoseStyle>(holder.child(0));
    style.fall = FallDirection::Face;
    h.get<Animator>("Player").setTrigger("Death");
    for (int i = 0; i < 60; ++i)
    {
        h.frame();
        build();
    }
    EXPECT_GT(glm::normalize(glm::vec3(bodyModel()[1])).z, 0.9f) << "fell onto its face";
    // Switched off, the style no longer counts: the default fall onto the back.
    style.setEnabled(false);
    EXPECT_LT(glm::normalize(glm::vec3(bodyModel()[1])).z, -0.9f);
}

TEST_F(SceneFrameBuilderTest, CharacterPoseNamesTheParametersThatDriveThePose)
{
    CharacterPose& names = h.scene().addComponent<CharacterPose>(h.find("Player"));
    names.runningParameter = "isSprinting";
    names.deathTrigger = "Knockout";
    Animator& animator = h.get<Animator>("Player");

    // The default words no longer drive this character.
    animator.setBool("isRunning", true);
    animator.setTrigger("Death");
    for (int i = 0; i < 30; ++i)
    {
        h.frame();
        build();
    }
    EXPECT_EQ(h.get<Animator>("Player").pose().run, 0.0f);
    EXPECT_EQ(h.get<Animator>("Player").pose().fall, 0.0f);

    // Its own words do.
    animator.setBool("isSprinting", true);
    for (int i = 0; i < 30; ++i)
    {
        h.frame();
        build();
    }
    EXPECT_EQ(h.get<Animator>("Player").pose().run, 1.0f);
    animator.setTrigger("Knockout");
    for (int i = 0; i < 60; ++i)
    {
        h.frame();
        build();
    }
    EXPECT_EQ(h.get<Animator>("Player").pose().fall, 1.0f);
}

} // namespace deepshaft
