// The picture is drawn from in front of the shaft's walls: wherever the character stands and whichever
// way the camera turns, the drawn eye keeps clear of every wall, no wall lies between it and the
// character, and the character is in view; the rules' camera keeps its own pose.
#include "world/WallAwareView.h"

#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deepshaft::test
{
namespace
{
// Half the diagonal of the camera's near plane at the widest screen the layout checks use (2400x1080):
// the drawn eye must stay this far from a wall, or the near plane's corners cut into it.
float nearPlaneReach(const Camera& camera)
{
    const float aspect = 2400.0f / 1080.0f;
    const float halfHeight = camera.nearPlane * std::tan(glm::radians(camera.fieldOfViewAt(aspect)) * 0.5f);
    return std::sqrt(halfHeight * halfHeight * (1.0f + aspect * aspect));
}

std::vector<WallBox> shaftWalls(Scene& scene)
{
    std::vector<WallBox> walls;
    for (const char* name : {"WallEast", "WallWest", "WallNorth", "WallSouth"})
        walls.push_back(WallBox::of(scene.find(name)));
    return walls;
}

bool segmentMeetsAWall(const std::vector<WallBox>& walls, glm::vec3 from, glm::vec3 to)
{
    const float length = glm::length(to - from);
    for (const WallBox& wall : walls)
        if (wall.distanceTo(from) == 0.0f || wall.entry(from, (to - from) / length, length, 0.0f))
            return true;
    return false;
}
// The share of a drawn view's picture (a grid of rays through it) that looks down the shaft past the
// character's feet, not into a wall: what the player sees of the way down.
float shareLookingDown(const Camera& camera, float aspect, const std::vector<WallBox>& walls, float feet)
{
    const glm::mat4 unproject = glm::inverse(camera.projection(aspect) * camera.view());
    const glm::vec3 eye = camera.drawnPosition();
    int down = 0;
    int rays = 0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j, ++rays)
        {
            const glm::vec4 far =
                unproject * glm::vec4(-1.0f + (i + 0.5f) / 6.0f, -1.0f + (j + 0.5f) / 6.0f, 1.0f, 1.0f);
            const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - eye);
            if (dir.y >= -1e-3f)
                continue;
            const glm::vec3 below = eye + dir * ((feet - eye.y) / dir.y);
            down += segmentMeetsAWall(walls, eye, below) ? 0 : 1;
        }
    return static_cast<float>(down) / static_cast<float>(rays);
}
} // namespace

TEST(WallBoxTest, EntryAndDistance)
{
    WallBox box; // a unit cube at the origin
    EXPECT_EQ(box.distanceTo({0.2f, 0.0f, 0.0f}), 0.0f);
    EXPECT_NEAR(box.distanceTo({2.5f, 0.0f, 0.0f}), 2.0f, 1e-5f);
    EXPECT_NEAR(*box.entry({-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.0f), 2.5f, 1e-5f);
    EXPECT_NEAR(*box.entry({-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.5f), 2.0f, 1e-5f);
    EXPECT_FALSE(box.entry({-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f, 0.0f)) << "stops short";
    EXPECT_FALSE(box.entry({-3.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.0f)) << "passes above";
    EXPECT_FALSE(box.entry({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.0f)) << "points away";
}

TEST(WallAwareViewTest, NothingInTheWayKeepsTheCamerasOwnEye)
{
    WallBox wall;
    wall.centre = {10.0f, 0.0f, 0.0f};
    EXPECT_EQ(WallAwareView::pullIn({-5.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {wall}, 0.7f, 1.0f), 0.0f);
    // A camera behind the wall draws from 0.7 in front of the wall's face at x = 9.5.
    const float ahead = WallAwareView::pullIn({12.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {wall}, 0.7f, 1.0f);
    EXPECT_NEAR(12.0f - ahead, 8.8f, 1e-4f);
}

TEST(WallAwareViewTest, EveryWallPositionAndCameraAngleShowsTheCharacterFromInsideTheShaft)
{
    BuiltInRun run;
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.3");
    Scene& scene = run.scene();
    PlayerController& player = *PlayerController::instance;
    Camera& camera = *scene.system<SceneRenderState>().mainCamera();
    const float reach = nearPlaneReach(camera);
    const float y = player.object().transform().worldPosition().y;
    int cameraOutside = 0;
    int cases = 0;
    // Across the shaft to within the character's width of each wall, and round the full turn.
    for (float x : {-33.0f, -24.0f, -8.0f, 0.0f, 16.0f, 33.0f})
        for (float z : {-33.0f, -12.0f, 0.0f, 20.0f, 33.0f})
            for (float angle = 0.0f; angle < 360.0f; angle += 30.0f)
            {
                SCOPED_TRACE(testing::Message() << "at " << x << ", " << z << " angle " << angle);
                player.object().transform().setWorldPosition({x, y, z});
                player.CameraAngle = angle;
                run.run("frames 1");
                const std::vector<WallBox> walls = shaftWalls(scene);
                const glm::vec3 character = player.object().transform().worldPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
                const glm::vec3 eye = camera.drawnPosition();
                for (const WallBox& wall : walls)
                    ASSERT_GE(wall.distanceTo(eye), reach) << "the near plane stays inside the shaft";
                ASSERT_FALSE(segmentMeetsAWall(walls, eye, character)) << "no wall in front of the character";
                ASSERT_TRUE(camera.sees(character, 0.6f, 16.0f / 9.0f));
                ASSERT_TRUE(camera.sees(character, 0.6f, 9.0f / 16.0f));
                // The rules' camera itself stands where they put it, outside the shaft or not.
                const glm::vec3 own = camera.object().transform().worldPosition();
                cameraOutside += segmentMeetsAWall(walls, own, character) ? 1 : 0;
                ++cases;
            }
    EXPECT_GT(cameraOutside, cases / 10) << "the sweep reaches the walls on the camera's side";
}

TEST(WallAwareViewTest, AWallCloseAheadSwingsTheViewDownTheShaftAndOpenShaftLeavesItAlone)
{
    BuiltInRun run;
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.3");
    Scene& scene = run.scene();
    PlayerController& player = *PlayerController::instance;
    Camera& camera = *scene.system<SceneRenderState>().mainCamera();
    const float y = player.object().transform().worldPosition().y;
    const std::vector<WallBox> walls = shaftWalls(scene);

    // In the open middle of the shaft the drawn view is the camera's own.
    player.object().transform().setWorldPosition({0.0f, y, 0.0f});
    run.run("frames 1");
    EXPECT_EQ(camera.drawnTilt, 0.0f);

    // Facing each wall in turn from close in front of it: the view swings down, and more of the picture
    // looks down the shaft than the camera's own pose shows.
    const struct
    {
        float angle;
        glm::vec3 at; // a step from the wall the camera faces at that angle
    } facing[] = {{0.0f, {0.0f, 0.0f, 32.0f}},
                  {90.0f, {32.0f, 0.0f, 5.0f}},
                  {180.0f, {-6.0f, 0.0f, -31.0f}},
                  {270.0f, {-31.5f, 0.0f, -8.0f}}};
    for (const auto& f : facing)
        for (const float aspect : {16.0f / 9.0f, 9.0f / 16.0f})
        {
            SCOPED_TRACE(testing::Message() << "angle " << f.angle << " aspect " << aspect);
            player.object().transform().setWorldPosition({f.at.x, y, f.at.z});
            player.CameraAngle = f.angle;
            run.run("frames 1");
            const float feet = player.object().transform().worldPosition().y;
            ASSERT_GT(camera.drawnTilt, 10.0f);
            const float swung = shareLookingDown(camera, aspect, walls, feet);
            const float tilt = camera.drawnTilt;
            const float ahead = camera.drawnAhead;
            camera.drawnTilt = 0.0f;
            camera.drawnAhead = 0.0f;
            const float own = shareLookingDown(camera, aspect, walls, feet);
            camera.drawnTilt = tilt;
            camera.drawnAhead = ahead;
            EXPECT_GE(swung, 0.4f);
            EXPECT_GT(swung, own + 0.15f) << "own pose shows " << own << " of the way down";
        }
}
} // namespace deepshaft::test
