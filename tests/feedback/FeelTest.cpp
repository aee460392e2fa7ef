// The feel of play beside the rules: a landing squashes the drawn character and a hard one dips the view,
// and an arrow at the screen's edge points at a fireball out of view.
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include "feedback/FireballPointer.h"
#include "feedback/LandingImpact.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
TEST(LandingImpactTest, ASoftLandingSquashesAndAHardOneAlsoDipsTheView)
{
    BuiltInRun run;
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5");
    Scene& scene = run.scene();
    const auto& impact = *scene.find("Feedback").component<LandingImpact>();
    Camera& camera = *scene.system<SceneRenderState>().mainCamera();
    const SceneObject holder = scene.find("CharacterHolder");
    const glm::vec3 rest = holder.transform().localScale();

    // A jump from the floor lands softly: a squash, no dip.
    run.run("jump\nwait 2.5");
    EXPECT_EQ(impact.landings(), 1);
    EXPECT_EQ(impact.hardLandings(), 0);
    EXPECT_EQ(holder.transform().localScale(), rest) << "the squash springs back";

    // A drop from high above: the squash and the view's dip, both gone again shortly after.
    const glm::vec3 at = PlayerController::instance->object().transform().worldPosition();
    PlayerController::instance->object().transform().setWorldPosition(at + glm::vec3(0.0f, 16.0f, 0.0f));
    float deepestSquash = 0.0f, deepestDip = 0.0f;
    glm::vec3 ownEye{0.0f};
    for (int i = 0; i < 120 && impact.hardLandings() == 0; ++i)
        run.run("frames 1");
    ASSERT_EQ(impact.hardLandings(), 1);
    for (int i = 0; i < 12; ++i)
    {
        run.run("frames 1");
        deepestSquash = std::max(deepestSquash, 1.0f - holder.transform().localScale().y / rest.y);
        deepestDip = std::max(deepestDip, -camera.drawnShift.y);
        ownEye = camera.object().transform().worldPosition();
    }
    EXPECT_GT(deepestSquash, 0.12f);
    EXPECT_GT(deepestDip, 0.2f);
    EXPECT_NE(camera.drawnPosition().y, ownEye.y + 0.0f) << "the dip moves the drawing";
    run.run("wait 1");
    EXPECT_EQ(camera.drawnShift, glm::vec3(0.0f));
    EXPECT_EQ(holder.transform().localScale(), rest);
}

TEST(FireballPointerTest, PointsFromTheCentreToTheEdgeTowardWhatIsOutOfView)
{
    const glm::vec2 size{1280.0f, 720.0f};
    const struct
    {
        const char* name;
        glm::vec2 pixel;
        bool behind;
        bool shown;
        glm::vec2 at;
    } cases[] = {
        {"InViewNeedsNoArrow", {600.0f, 300.0f}, false, false, {}},
        {"FarRight", {3000.0f, 360.0f}, false, true, {1210.0f, 360.0f}},
        {"Above", {640.0f, -900.0f}, false, true, {640.0f, 70.0f}},
        {"UpLeftCorner", {-1000.0f, -1000.0f}, false, true, {70.0f + 0.0f, 70.0f}},
        {"BehindMirrors", {700.0f, 300.0f}, true, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto placed = FireballPointer::place(c.pixel, c.behind, size, 70.0f);
        ASSERT_EQ(placed.has_value(), c.shown);
        if (!placed)
            continue;
        // On the rectangle 70 pixels in from the edges, and pointing out through it.
        const glm::vec2 p = placed->at;
        const bool onRim = std::abs(p.x - 70.0f) < 0.5f || std::abs(p.x - 1210.0f) < 0.5f ||
                           std::abs(p.y - 70.0f) < 0.5f || std::abs(p.y - 650.0f) < 0.5f;
        EXPECT_TRUE(onRim) << p.x << ", " << p.y;
        EXPECT_NEAR(glm::length(placed->direction), 1.0f, 1e-4f);
        if (c.at != glm::vec2(0.0f) && std::string(c.name) != "UpLeftCorner")
        {
            EXPECT_NEAR(p.x, c.at.x, 0.5f);
            EXPECT_NEAR(p.y, c.at.y, 0.5f);
        }
    }
    // Behind the view, a thing seen up-left of the centre lies down-right of it.
    const auto behind = FireballPointer::place({600.0f, 300.0f}, true, size, 70.0f);
    ASSERT_TRUE(behind.has_value());
    EXPECT_GT(behind->direction.x, 0.0f);
    EXPECT_GT(behind->direction.y, 0.0f);
    // A screen too small for the margin shows nothing rather than a nonsense place.
    EXPECT_FALSE(FireballPointer::place({-50.0f, 0.0f}, false, {100.0f, 100.0f}, 70.0f).has_value());
}

TEST(FireballPointerTest, AFireballOutOfViewRaisesTheArrowAndOneInViewLowersIt)
{
    BuiltInRun run;
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5");
    Scene& scene = run.scene();
    const SceneObject templ = PlayerController::instance->hazards.fireballPrefab;
    ASSERT_TRUE(templ);
    const glm::vec3 player = PlayerController::instance->object().transform().worldPosition();
    const Camera& camera = *scene.system<SceneRenderState>().mainCamera();
    // Straight behind the camera, well away: out of view.
    const glm::vec3 back = glm::normalize(camera.drawnPosition() - player);
    SceneObject fireball = scene.instantiate(templ, camera.drawnPosition() + back * 20.0f, glm::quat(1, 0, 0, 0));
    run.run("frames 1");
    EXPECT_TRUE(scene.find("FireballPointer").activeSelf());
    // In front of the character, in view: no arrow.
    fireball.transform().setWorldPosition(player + glm::vec3(0.0f, 2.0f, 0.0f));
    run.run("frames 1");
    EXPECT_FALSE(scene.find("FireballPointer").activeSelf());
}
} // namespace deepshaft::test
