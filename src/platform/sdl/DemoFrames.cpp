/*
 * Composes complete RenderFrame values by hand: a demo scene posed for a moment in time, and a
 * bench scene filled up to a requested mesh count. Both builders start from baseFrame, which sets
 * size, camera, fog and light, then append meshes and particles and finish with the HUD. The HUD
 * takes its layout from the frame's stored width and height, so baseFrame has to run first.
 * Nothing is kept between calls, so a frame depends only on its arguments.
 */
#include "platform/sdl/DemoFrames.h"

#include "platform/render/CameraMath.h"

#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace deepshaft
{
namespace
{
// Scale applies to the mesh first, then the turn about y, then the move. Scaling after the turn
// would skew boxes with unequal sides.
glm::mat4 place(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, scale);
}

MeshInstance mesh(MeshKind kind, glm::mat4 model, glm::vec4 color, bool outline = false)
{
    MeshInstance m;
    m.mesh = kind;
    m.model = model;
    m.color = color;
    m.outline = outline;
    return m;
}

// Items on the right are measured back from w and those at the bottom back from h, so they keep to
// their edges at any aspect ratio. At 1280x720 u is 1 and the jump button spans x 1010 to 1220 and
// y 530 to 630.
void addHud(RenderFrame& frame)
{
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const float u = h / 720.0f; // the HUD is laid out for 720 pixels of height
    // Depth label on a dark band at the top.
    frame.ui.push_back(uiItem(UiItemKind::RoundedRect, {w * 0.5f - 190 * u, 18 * u}, {w * 0.5f + 190 * u, 82 * u},
                              {0.05f, 0.07f, 0.12f, 0.6f}));
    UiItem depth =
        uiItem(UiItemKind::Text, {w * 0.5f - 190 * u, 18 * u}, {w * 0.5f + 190 * u, 82 * u}, {1.0f, 1.0f, 1.0f, 1.0f});
    depth.text = "Depth: 1.25 km";
    depth.fontSize = 40 * u;
    frame.ui.push_back(depth);
    // Joystick: a ring with its knob pushed up and right.
    const glm::vec2 stick{150 * u, h - 150 * u};
    UiItem ring = uiItem(UiItemKind::Ring, stick - 95 * u, stick + 95 * u, {1.0f, 1.0f, 1.0f, 0.7f});
    ring.thickness = 7 * u;
    frame.ui.push_back(ring);
    // y grows downward, so -22 moves the knob up. Its centre lies about 37 units from the ring's
    // and its radius is 40, so it reaches about 77, inside the ring's 95.
    const glm::vec2 knob = stick + glm::vec2(30, -22) * u;
    frame.ui.push_back(uiItem(UiItemKind::Circle, knob - 40 * u, knob + 40 * u, {1.0f, 1.0f, 1.0f, 0.55f}));
    // Jump button with its label, and a pause button in the corner.
    const glm::vec2 jumpMin{w - 270 * u, h - 190 * u}, jumpMax{w - 60 * u, h - 90 * u};
    UiItem jump = uiItem(UiItemKind::RoundedRect, jumpMin, jumpMax, {0.95f, 0.55f, 0.15f, 0.9f});
    jump.cornerRadius = 24 * u;
    frame.ui.push_back(jump);
    UiItem jumpText = uiItem(UiItemKind::Text, jumpMin, jumpMax, {1.0f, 1.0f, 1.0f, 1.0f});
    jumpText.text = "JUMP";
    jumpText.fontSize = 38 * u;
    frame.ui.push_back(jumpText);
    frame.ui.push_back(uiItem(UiItemKind::Rect, {w - 86 * u, 24 * u}, {w - 72 * u, 70 * u}, {1, 1, 1, 0.85f}));
    frame.ui.push_back(uiItem(UiItemKind::Rect, {w - 60 * u, 24 * u}, {w - 46 * u, 70 * u}, {1, 1, 1, 0.85f}));
    UiItem hint = uiItem(UiItemKind::Text, {20 * u, 90 * u}, {400 * u, 120 * u}, {0.9f, 0.95f, 1.0f, 0.9f});
    // The escapes are the UTF-8 bytes of an accented e. A hex escape takes in every hex digit
    // after it, so a letter from a to f directly behind one would need a split literal; t ends it.
    hint.text = "Record 2,345.67 km \xC3\xA9t\xC3\xA9";
    hint.fontSize = 22 * u;
    hint.align = -1;
    frame.ui.push_back(hint);
}

// height must not be zero, because the aspect ratio divides by it.
RenderFrame baseFrame(int width, int height)
{
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.cameraPosition = {0.0f, 6.0f, -9.0f};
    frame.view = cameraLookAt(frame.cameraPosition, {0.0f, 0.5f, 8.0f});
    frame.projection = cameraProjection({60.0f, 0.3f, 1000.0f}, static_cast<float>(width) / static_cast<float>(height));
    frame.clearColor = {0.42f, 0.55f, 0.70f, 1.0f};
    // Same colour as the background, so geometry lost in the fog merges with it.
    frame.fogColor = frame.clearColor;
    frame.fogStart = 15.0f;
    frame.fogEnd = 110.0f;
    frame.lightDirection = {0.4f, -1.0f, 0.6f};
    frame.lightColor = {0.85f, 0.82f, 0.75f};
    frame.ambient = {0.32f, 0.36f, 0.42f};
    return frame;
}

void addCharacter(RenderFrame& frame)
{
    const glm::vec4 skin{0.95f, 0.55f, 0.2f, 1.0f};
    // Standing on the start floor, whose top is at y = 0.5.
    frame.meshes.push_back(mesh(MeshKind::Capsule, place({0.0f, 1.1f, 0.0f}, {0.8f, 0.6f, 0.8f}), skin));
    frame.meshes.push_back(
        mesh(MeshKind::Sphere, place({0.0f, 2.0f, 0.0f}, glm::vec3(0.7f)), {1.0f, 0.8f, 0.6f, 1.0f}));
    frame.meshes.push_back(
        mesh(MeshKind::Box, place({0.0f, 2.05f, 0.3f}, {0.5f, 0.12f, 0.2f}), {0.1f, 0.1f, 0.15f, 1.0f}));
}
} // namespace

RenderFrame makeDemoFrame(int width, int height, float seconds)
{
    RenderFrame frame = baseFrame(width, height);
    const glm::vec4 stone{0.55f, 0.6f, 0.68f, 1.0f};
    // The start floor under the character, and platforms further down the shaft.
    frame.meshes.push_back(mesh(MeshKind::Box, place({0.0f, 0.0f, 0.0f}, {8.0f, 1.0f, 8.0f}), stone));
    frame.meshes.push_back(mesh(MeshKind::Box, place({-5.0f, -4.0f, 14.0f}, {7.0f, 1.0f, 6.0f}, 15.0f), stone, true));
    frame.meshes.push_back(mesh(MeshKind::Box, place({7.0f, -9.0f, 26.0f}, {8.0f, 1.0f, 8.0f}, -20.0f), stone));
    frame.meshes.push_back(mesh(MeshKind::Box, place({-4.0f, -16.0f, 45.0f}, {10.0f, 1.0f, 10.0f}), stone));
    frame.meshes.push_back(mesh(MeshKind::Box, place({6.0f, -24.0f, 70.0f}, {10.0f, 1.0f, 10.0f}), stone));
    // A resource pad and a blade post on the near platforms.
    frame.meshes.push_back(
        mesh(MeshKind::Cylinder, place({-6.0f, -3.3f, 14.0f}, {2.0f, 0.2f, 2.0f}), {0.2f, 0.9f, 0.5f, 1.0f}));
    frame.meshes.push_back(
        mesh(MeshKind::Cylinder, place({8.0f, -7.0f, 26.0f}, {0.4f, 1.5f, 0.4f}), {0.3f, 0.3f, 0.35f, 1.0f}));
    // The blade makes a full turn in 4 seconds; with the sparks, it is all that moves with time.
    frame.meshes.push_back(mesh(MeshKind::Box, place({8.0f, -5.5f, 26.0f}, {4.0f, 0.1f, 0.5f}, seconds * 90.0f),
                                {0.85f, 0.85f, 0.9f, 1.0f}));
    // Red marker on the character's right: looking along +z, +x must show on the right.
    frame.meshes.push_back(
        mesh(MeshKind::Sphere, place({3.0f, 1.2f, 0.0f}, glm::vec3(1.2f)), {0.9f, 0.1f, 0.1f, 1.0f}));
    addCharacter(frame);
    // A see-through fog sheet far down.
    frame.meshes.push_back(
        mesh(MeshKind::Plane, place({0.0f, -30.0f, 60.0f}, {12.0f, 1.0f, 12.0f}), {0.9f, 0.95f, 1.0f, 0.35f}));
    // Sparks circling the pad.
    for (int i = 0; i < 24; ++i)
    {
        // 0.2618 is about 2 pi / 24, which spaces the 24 sparks evenly round the circle. A lap
        // takes about 3.14 seconds, and the tripled angle below gives three waves per lap.
        const float a = seconds * 2.0f + static_cast<float>(i) * 0.2618f;
        ParticleSprite p;
        p.position = {-6.0f + 2.2f * std::cos(a), -2.5f + 0.6f * std::sin(a * 3.0f), 14.0f + 2.2f * std::sin(a)};
        p.size = 0.5f;
        p.color = {1.0f, 0.9f, 0.3f, 0.9f};
        frame.particles.push_back(p);
    }
    addHud(frame);
    return frame;
}

// The character's three meshes count towards meshCount, so a smaller request still yields three.
RenderFrame makeBenchFrame(int width, int height, int meshCount)
{
    RenderFrame frame = baseFrame(width, height);
    addCharacter(frame);
    // Platforms on a spiral down the shaft with a prop on every other one, in view of the camera.
    const MeshKind props[] = {MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule};
    // The size is cast to int so that a negative meshCount ends the loop at once instead of
    // turning into a huge unsigned number.
    for (int i = 0; static_cast<int>(frame.meshes.size()) < meshCount; ++i)
    {
        const float a = static_cast<float>(i) * 0.7f;
        // Depth starts over every 40 platforms, keeping y between 0 and -58.5, while the angle
        // runs on, so platform 40 lands at x of about -9.6 where platform 0 had 10.
        const glm::vec3 at{10.0f * std::cos(a), -1.5f * static_cast<float>(i % 40),
                           6.0f + 2.5f * static_cast<float>(i % 40) + 4.0f * std::sin(a)};
        frame.meshes.push_back(mesh(MeshKind::Box, place(at, {5.0f, 0.8f, 5.0f}, a * 30.0f),
                                    {0.5f, 0.55f + 0.01f * (i % 10), 0.65f, 1.0f}, i % 25 == 0));
        // Checked again because the platform just added may have reached the count: with meshCount
        // 4, platform 0 is the fourth mesh and its prop is left out.
        if (i % 2 == 0 && static_cast<int>(frame.meshes.size()) < meshCount)
            frame.meshes.push_back(
                mesh(props[i % 3], place(at + glm::vec3(0.0f, 1.2f, 0.0f), glm::vec3(0.8f)), {0.8f, 0.4f, 0.2f, 1.0f}));
    }
    for (int i = 0; i < 64; ++i)
        frame.particles.push_back(
            {{-4.0f + 0.1f * i, 2.0f + 0.05f * i, 6.0f + 0.2f * i}, 0.3f, {1.0f, 0.8f, 0.3f, 0.8f}});
    addHud(frame);
    return frame;
}
} // namespace deepshaft
