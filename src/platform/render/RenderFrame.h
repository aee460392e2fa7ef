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

// A procedural surface pattern the shader lays over an instance's colour (drawn only with surface detail on).
enum class SurfacePattern
{
    Plain,   // edge darkening only
    Stripes, // light chevrons along the object: moving, harmless things
    Noise,   // mottled stone
    Hazard,  // diagonal black stripes over the colour: everything that kills
    Glow     // lit from inside and pulsing: pads and fire
};

// Scene data names a surface pattern by one of these words.
template <> struct FieldTraits<SurfacePattern>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"plain", int(SurfacePattern::Plain)},
                                      {"stripes", int(SurfacePattern::Stripes)},
                                      {"noise", int(SurfacePattern::Noise)},
                                      {"hazard", int(SurfacePattern::Hazard)},
                                      {"glow", int(SurfacePattern::Glow)}}};
        return table;
    }
};

struct MeshInstance
{
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};                          // local primitive to world
    glm::vec4 color{1.0f};                          // RGBA 0..1; alpha below 1 draws blended, after the opaque
    bool outline = false;                           // draw the highlight hull around it
    glm::vec4 outlineColor{1.0f, 0.9f, 0.2f, 1.0f}; // flat colour of the hull
    SurfacePattern pattern = SurfacePattern::Plain;
    bool rimLit = false; // takes the rim light (the characters)
};

// The lighting and surface look beyond the plain light, ambient and fog. Everything off draws the plain look.
struct RenderLook
{
    bool hemisphere = false; // ambient from a sky colour above and a ground colour below
    glm::vec3 skyAmbient{0.45f};
    glm::vec3 groundAmbient{0.2f};
    float rimLight = 0.0f; // strength of the rim on rim-lit instances; 0 for none
    glm::vec3 rimColor{0.75f, 0.85f, 1.0f};
    bool surfaceDetail = false;   // procedural patterns and edge darkening
    bool shadows = false;         // the key light casts shadows
    glm::vec3 shadowCenter{0.0f}; // world point the shadow map is centred on
    float shadowRadius = 40.0f;   // world units around the centre that receive shadows
    float time = 0.0f;            // seconds, for pulsing patterns
    bool styled() const { return hemisphere || rimLight > 0.0f || surfaceDetail || shadows; }
};

// A soft dark disc laid flat on the surface below a thing (the character, a fireball), drawn where the key
// light casts no shadows through a map: it still shows where the thing is over the floor and where a fall lands.
struct BlobShadowSpot
{
    glm::vec3 centre{0.0f}; // world point on the surface, straight below the thing
    float radius = 0.5f;    // world units
    float strength = 0.5f;  // darkness at the centre, 0..1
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
    Text,
    Portrait // a model drawn in 3D inside the rectangle (RenderFrame::portraits)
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
    glm::vec2 min{0.0f};        // screen pixels, origin top-left
    glm::vec2 max{0.0f};        // screen pixels, origin top-left
    glm::vec4 color{1.0f};      // RGBA
    std::string text;           // UTF-8, Text only
    float fontSize = 32.0f;     // pixels from the top of the tallest glyph to the bottom of the lowest, Text only
    int portrait = -1;          // index into RenderFrame::portraits, Portrait only
    int align = 0;              // -1 left, 0 centre, 1 right within [min.x, max.x], Text only
    float cornerRadius = 12.0f; // pixels, RoundedRect only
    float thickness = 6.0f;     // pixels, Ring only
};

// An item of this kind over [min, max] in this colour; the kind's own members keep their defaults.
inline UiItem uiItem(UiItemKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 color)
{
    UiItem item;
    item.kind = kind;
    item.min = min;
    item.max = max;
    item.color = color;
    return item;
}

// A model seen in its own little view inside a user-interface rectangle: meshes in the model's space, the
// camera that frames them, lit by a fixed front light.
struct PortraitView
{
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    std::vector<MeshInstance> meshes;
    bool silhouette = false; // meshes are flat in their colour, unlit
};

struct RenderFrame
{
    glm::mat4 view{1.0f};       // left-handed: the camera looks along its +z
    glm::mat4 projection{1.0f}; // left-handed, depth -1..1
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 30.0f;                      // world units from the camera where fog begins
    float fogEnd = 300.0f;                       // world units from the camera where fog is total
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f}; // direction the light travels (need not be unit)
    glm::vec3 lightColor{0.8f};
    glm::vec3 ambient{0.35f};
    RenderLook look;
    std::vector<MeshInstance> meshes;
    std::vector<ParticleSprite> particles;
    std::vector<BlobShadowSpot> blobShadows; // drawn only by a quality without a shadow map
    std::vector<UiItem> ui;                  // drawn in order, later items on top
    std::vector<PortraitView> portraits;     // drawn where their Portrait items fall among the interface
    int width = 1280;                        // drawable pixels
    int height = 720;                        // drawable pixels
};
} // namespace deepshaft
