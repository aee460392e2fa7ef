// Everything a backend needs to draw one frame, as plain data: camera, lighting and fog, the mesh
// instances, particles and the user-interface items. The scene fills one in each frame; the GL
// backend draws it and the null backend ignores it.
#pragma once
#include "platform/core/FieldTraits.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft
{
// The procedural primitives every visible object is composed of (sizes in PrimitiveMeshes.h).
enum class MeshKind
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane
};
constexpr int kMeshKindCount = 5;

// Scene data names a mesh by one of these words.
template <> struct FieldTraits<MeshKind>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"box", int(MeshKind::Box)},
                                      {"sphere", int(MeshKind::Sphere)},
                                      {"capsule", int(MeshKind::Capsule)},
                                      {"cylinder", int(MeshKind::Cylinder)},
                                      {"plane", int(MeshKind::Plane)}}};
        return table;
    }
};

struct MeshInstance
{
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};                           // local primitive to world
    glm::vec4 color{1.0f};                           // RGBA 0..1; alpha below 1 draws blended, after the opaque
    bool outline = false;                            // draw the highlight hull around it
    glm::vec4 outlineColor{1.0f, 0.9f, 0.2f, 1.0f};  // flat colour of the hull
};

struct ParticleSprite
{
    glm::vec3 position{0.0f}; // world units, centre of the camera-facing sprite
    float size = 0.1f;        // world units, sprite width and height
    glm::vec4 color{1.0f};    // RGBA; the sprite fades out toward its rim
};

// The shapes of the user interface; the interface lists its items with these and the renderer draws them.
enum class UiItemKind
{
    Rect,
    RoundedRect,
    Circle, // the largest circle centred in the rectangle
    Ring,   // that circle's rim, `thickness` pixels wide
    Text
};

// Scene data names an image's shape by one of these words (texts are labels, not images).
template <> struct FieldTraits<UiItemKind>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"rect", int(UiItemKind::Rect)},
                                      {"rounded", int(UiItemKind::RoundedRect)},
                                      {"circle", int(UiItemKind::Circle)},
                                      {"ring", int(UiItemKind::Ring)}}};
        return table;
    }
};

struct UiItem
{
    UiItemKind kind = UiItemKind::Rect;
    glm::vec2 min{0.0f};     // screen pixels, origin top-left
    glm::vec2 max{0.0f};     // screen pixels, origin top-left
    glm::vec4 color{1.0f};   // RGBA
    std::string text;        // UTF-8, Text only
    float fontSize = 32.0f;  // pixels from the top of the tallest glyph to the bottom of the lowest, Text only
    int align = 0;           // -1 left, 0 centre, 1 right within [min.x, max.x], Text only
    float cornerRadius = 12.0f; // pixels, RoundedRect only
    float thickness = 6.0f;     // pixels, Ring only
};

struct RenderFrame
{
    glm::mat4 view{1.0f};       // left-handed: the camera looks along its +z
    glm::mat4 projection{1.0f}; // left-handed, depth -1..1
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 30.0f; // world units from the camera where fog begins
    float fogEnd = 300.0f;  // world units from the camera where fog is total
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f}; // direction the light travels (need not be unit)
    glm::vec3 lightColor{0.8f};
    glm::vec3 ambient{0.35f};
    std::vector<MeshInstance> meshes;
    std::vector<ParticleSprite> particles;
    std::vector<UiItem> ui; // drawn in order, later items on top
    int width = 1280;       // drawable pixels
    int height = 720;       // drawable pixels
};
} // namespace deepshaft
