// Draws small frames through a real offscreen window (SDL_VIDEODRIVER=offscreen unless set) and
// reads the pixels back, so handedness, culling, fog, batching, outlines and the UI layer are
// checked on what actually reaches the screen.
#include "platform/render/gl/GlRenderer.h"

#include "platform/render/CameraMath.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace deepshaft
{
namespace
{
constexpr int kWidth = 320, kHeight = 180;

struct Rgb
{
    int r, g, b;
};

class GlRendererTest : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.resizable = false;
        settings.vsync = false;
        settings.msaaSamples = 0; // exact edges for pixel checks
        auto window = SdlWindow::create(settings);
        if (!window)
        {
            setupError_ = window.error();
            return;
        }
        window_ = window.value().release();
        auto renderer = GlRenderer::create();
        if (!renderer)
        {
            setupError_ = renderer.error();
            return;
        }
        renderer_ = renderer.value().release();
        renderer_->setQuality(exactQuality()); // exact edges here too
    }
    static RenderQuality exactQuality()
    {
        RenderQuality q = qualityOf(QualityLevel::High);
        q.msaaSamples = 0;
        return q;
    }
    // The window and renderer stay open until the process ends: closing the last GL window makes
    // SDL unload the GL driver, and the leak checker then reports the driver's own allocations
    // as leaks it can no longer trace.
    void SetUp() override
    {
        ASSERT_NE(renderer_, nullptr) << "no GL window: " << setupError_;
        ASSERT_EQ(window_->drawableSize(), glm::ivec2(kWidth, kHeight));
    }

    // Camera at the origin looking along +z; light travelling +z (faces toward the camera fully lit).
    static RenderFrame frame()
    {
        RenderFrame f;
        f.width = kWidth;
        f.height = kHeight;
        f.view = cameraViewMatrix({}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        f.projection = cameraProjection({60.0f, 0.3f, 500.0f}, static_cast<float>(kWidth) / kHeight);
        f.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        f.fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
        f.fogStart = 200.0f;
        f.fogEnd = 400.0f;
        f.lightDirection = {0.0f, 0.0f, 1.0f};
        f.lightColor = glm::vec3(0.8f);
        f.ambient = glm::vec3(0.2f);
        return f;
    }
    static MeshInstance instance(MeshKind kind, glm::vec3 at, float scale, glm::vec4 color)
    {
        MeshInstance m;
        m.mesh = kind;
        m.model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scale));
        m.color = color;
        return m;
    }
    static Screenshot draw(const RenderFrame& f)
    {
        renderer_->render(f);
        Screenshot shot = captureFramebuffer(kWidth, kHeight);
        EXPECT_EQ(GlRenderer::takeGlErrors(), "");
        return shot;
    }
    static Rgb at(const Screenshot& s, int x, int y)
    {
        const unsigned char* p = s.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static Rgb atWorld(const Screenshot& s, const RenderFrame& f, glm::vec3 world)
    {
        const auto p = worldToScreen(world, f.projection * f.view, {kWidth, kHeight});
        EXPECT_TRUE(p.has_value());
        return at(s, static_cast<int>(p->pixel.x), static_cast<int>(p->pixel.y));
    }
    static bool near(Rgb c, Rgb expected, int tolerance = 6)
    {
        return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
               std::abs(c.b - expected.b) <= tolerance;
    }

    static inline SdlWindow* window_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline std::string setupError_;
};

TEST_F(GlRendererTest, PositiveXDrawsOnTheRightOfTheScreen)
{
    RenderFrame f = frame();
    f.meshes.push_back(instance(MeshKind::Box, {3.0f, 0.0f, 10.0f}, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Box, {-3.0f, 0.0f, 10.0f}, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}));
    const Screenshot s = draw(f);
    int red = 0, blue = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const Rgb c = at(s, x, y);
            if (c.r > 200 && c.b < 40)
            {
                ++red;
                EXPECT_GT(x, kWidth / 2);
            }
            if (c.b > 200 && c.r < 40)
            {
                ++blue;
                EXPECT_LT(x, kWidth / 2);
            }
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
}

TEST_F(GlRendererTest, BackFacesAreCulledAndFrontFacesDrawn)
{
    // From inside a box every face is a back face: only the clear colour shows.
    RenderFrame inside = frame();
    inside.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        inside.meshes = {instance(kind, {0.0f, 0.0f, 0.0f}, 20.0f, {1.0f, 0.0f, 0.0f, 1.0f})};
        const Screenshot s = draw(inside);
        for (int y = 0; y < kHeight; y += 7)
            for (int x = 0; x < kWidth; x += 7)
                ASSERT_TRUE(near(at(s, x, y), {0, 255, 0})) << "inside face drawn at " << x << "," << y;
        // The same shape ahead of the camera shows its lit front.
        RenderFrame ahead = inside;
        ahead.meshes = {instance(kind, {0.0f, 0.0f, 6.0f}, 2.0f, {1.0f, 0.0f, 0.0f, 1.0f})};
        const Rgb centre = at(draw(ahead), kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.r, 200);
        EXPECT_LT(centre.g, 30);
    }
}

TEST_F(GlRendererTest, FogBlendsByDistanceToTheFogColour)
{
    RenderFrame f = frame();
    f.fogStart = 20.0f;
    f.fogEnd = 60.0f;
    f.clearColor = {0.0f, 0.0f, 0.3f, 1.0f};
    f.meshes.push_back(instance(MeshKind::Box, {-2.0f, 0.0f, 10.0f}, 2.0f, {1.0f, 0.0f, 0.0f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 40.0f}, 4.0f, {1.0f, 0.0f, 0.0f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Box, {25.0f, 0.0f, 100.0f}, 10.0f, {1.0f, 0.0f, 0.0f, 1.0f}));
    const Screenshot s = draw(f);
    EXPECT_TRUE(near(atWorld(s, f, {-2.0f, 0.0f, 9.0f}), {255, 0, 0})) << "before the fog starts";
    // The middle box's front face is 38 units away: (38 - 20) / 40 = 45% fog.
    const Rgb half = atWorld(s, f, {0.0f, 0.0f, 38.0f});
    EXPECT_NEAR(half.r, 0.55 * 255 + 0.45 * 128, 8);
    EXPECT_NEAR(half.g, 0.45 * 128, 8);
    EXPECT_TRUE(near(atWorld(s, f, {25.0f, 0.0f, 95.0f}), {128, 128, 128})) << "past the fog end";
}

TEST_F(GlRendererTest, InstancesOfOneKindCostOneDrawCall)
{
    RenderFrame f = frame();
    for (int i = 0; i < 100; ++i)
        f.meshes.push_back(instance(MeshKind::Box, {(i % 10) - 4.5f, (i / 10) - 4.5f, 20.0f}, 0.5f, {1, 1, 1, 1}));
    draw(f);
    EXPECT_EQ(renderer_->lastStats().drawCalls, 1);
    EXPECT_EQ(renderer_->lastStats().meshesDrawn, 100);

    for (int i = 0; i < 50; ++i)
        f.meshes.push_back(instance(MeshKind::Sphere, {(i % 10) - 4.5f, (i / 10) - 2.0f, 15.0f}, 0.4f, {1, 0, 0, 1}));
    for (int i = 0; i < 10; ++i)
        f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, -5.0f - i}, 1.0f, {0, 1, 0, 1})); // behind the camera
    for (int i = 0; i < 100; i += 10)
        f.meshes[static_cast<std::size_t>(i)].outline = true;
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 8.0f}, 1.0f, {0, 0, 1, 0.5f}));
    f.particles.push_back({{0.0f, 1.0f, 6.0f}, 0.5f, {1, 1, 0, 1}});
    f.particles.push_back({{0.5f, 1.0f, 6.0f}, 0.5f, {1, 1, 0, 1}});
    UiItem rect;
    rect.min = {10, 10};
    rect.max = {50, 30};
    UiItem text;
    text.kind = UiItemKind::Text;
    text.min = {60, 10};
    text.max = {300, 40};
    text.text = "Depth: 1.25 km";
    f.ui = {rect, text, rect};
    draw(f);
    const RenderStats& stats = renderer_->lastStats();
    // Boxes + spheres, the outline hulls (boxes only), the blended box, the particles, the UI layer.
    // The interface draws one run of quads of one shape at a time: rectangle, text, rectangle.
    EXPECT_EQ(stats.drawCalls, 2 + 1 + 1 + 1 + 3);
    EXPECT_EQ(stats.meshesCulled, 10);
    EXPECT_EQ(stats.meshesDrawn, 151);
    EXPECT_EQ(stats.outlines, 10);
    EXPECT_EQ(stats.particles, 2);
    EXPECT_EQ(stats.uiQuads, 2 + 12); // two rectangles and the 12 visible glyphs
}

TEST_F(GlRendererTest, OutlineShowsAsARimAroundTheSilhouette)
{
    RenderFrame f = frame();
    MeshInstance sphere = instance(MeshKind::Sphere, {0.0f, 0.0f, 4.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    sphere.outline = true;
    sphere.outlineColor = {1.0f, 1.0f, 0.0f, 1.0f};
    f.meshes.push_back(sphere);
    const Screenshot s = draw(f);
    // Radius 1 at distance 4; the hull stands 0.08 out, so x = 1.05 lies on the rim only.
    EXPECT_TRUE(near(atWorld(s, f, {1.05f, 0.0f, 4.0f}), {255, 255, 0})) << "rim";
    EXPECT_TRUE(near(atWorld(s, f, {-1.05f, 0.0f, 4.0f}), {255, 255, 0})) << "rim, other side";
    EXPECT_TRUE(near(atWorld(s, f, {1.3f, 0.0f, 4.0f}), {0, 0, 0})) << "beyond the rim";
    const Rgb face = atWorld(s, f, {0.0f, 0.0f, 3.0f});
    EXPECT_GT(face.b, 200) << "the sphere itself is not covered by its hull";
}

// The finished look: a floor under a floating box, seen from above, with the light straight down.
class GlRendererLookTest : public GlRendererTest
{
  protected:
    static RenderFrame floorScene()
    {
        RenderFrame f = frame();
        f.view = cameraViewMatrix({0.0f, 20.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        f.cameraPosition = {0.0f, 20.0f, 0.0f};
        f.lightDirection = {0.5f, -1.0f, 0.0f};
        MeshInstance floor = instance(MeshKind::Box, {0.0f, -0.5f, 0.0f}, 1.0f, {0.8f, 0.8f, 0.8f, 1.0f});
        floor.model = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, -0.5f, 0.0f}), glm::vec3(30.0f, 1.0f, 30.0f));
        f.meshes.push_back(floor);
        f.meshes.push_back(instance(MeshKind::Box, {-6.0f, 4.0f, 0.0f}, 3.0f, {0.8f, 0.8f, 0.8f, 1.0f}));
        f.look.shadowCenter = {0.0f, 0.0f, 0.0f};
        f.look.shadowRadius = 20.0f;
        return f;
    }
};

TEST_F(GlRendererLookTest, ShadowsDarkenOnlyWhatLiesUnderACaster)
{
    RenderFrame plain = floorScene();
    RenderFrame shadowed = plain;
    shadowed.look.shadows = true;
    const Screenshot a = draw(plain);
    const Screenshot b = draw(shadowed);
    // The light leans toward +x, so the box's shadow falls on the floor to its right, in view of the camera;
    // the open floor lies further right.
    const glm::vec3 under{-3.0f, 0.0f, 0.0f};
    const glm::vec3 open{6.0f, 0.0f, 0.0f};
    EXPECT_LT(atWorld(b, shadowed, under).r + 40, atWorld(a, plain, under).r) << "the box's shadow";
    EXPECT_TRUE(near(atWorld(b, shadowed, open), atWorld(a, plain, open), 3)) << "open floor keeps its light";
    // The box's own top is lit in both.
    EXPECT_TRUE(near(atWorld(b, shadowed, {-6.0f, 5.5f, 0.0f}), atWorld(a, plain, {-6.0f, 5.5f, 0.0f}), 3));
}

TEST_F(GlRendererLookTest, BlobShadowsDarkenTheFloorUnderTheirSpotOnlyWhereNoMapIsDrawn)
{
    // The floor seen from straight above, no caster over it, one blob on the floor's top.
    RenderFrame f = floorScene();
    f.meshes.pop_back();
    f.look.shadows = true;
    RenderFrame withBlob = f;
    withBlob.blobShadows.push_back({{4.0f, 0.0f, 0.0f}, 1.5f, 0.6f});
    const glm::vec3 centre{4.0f, 0.0f, 0.0f}, edge{4.0f + 1.2f, 0.0f, 0.0f}, beyond{4.0f + 2.5f, 0.0f, 0.0f};

    struct Case
    {
        QualityLevel level;
        bool drawsBlobs;
    };
    for (const Case c :
         {Case{QualityLevel::Low, true}, Case{QualityLevel::Medium, false}, Case{QualityLevel::High, false}})
    {
        SCOPED_TRACE(qualityLevelName(c.level));
        RenderQuality q = qualityOf(c.level);
        q.msaaSamples = 0;
        renderer_->setQuality(q);
        const Screenshot without = draw(f);
        const Screenshot with = draw(withBlob);
        const Rgb open = atWorld(without, f, centre);
        if (c.drawsBlobs)
        {
            // Darkest at the centre (60% there), fading toward the rim, nothing past it.
            EXPECT_LT(atWorld(with, withBlob, centre).r, open.r * 0.5) << "the blob's centre";
            EXPECT_GT(atWorld(with, withBlob, edge).r, atWorld(with, withBlob, centre).r + 20) << "a soft edge";
            EXPECT_LT(atWorld(with, withBlob, edge).r, atWorld(without, f, edge).r) << "still darkened near the rim";
        }
        else
            EXPECT_TRUE(near(atWorld(with, withBlob, centre), open, 1)) << "the map draws the shadows here";
        EXPECT_TRUE(near(atWorld(with, withBlob, beyond), atWorld(without, f, beyond), 1)) << "past the rim";
    }

    // A look without shadows draws no blob either.
    renderer_->setQuality(qualityOf(QualityLevel::Low));
    RenderFrame unshadowed = withBlob;
    unshadowed.look.shadows = false;
    RenderFrame unshadowedBare = f;
    unshadowedBare.look.shadows = false;
    EXPECT_TRUE(near(atWorld(draw(unshadowed), unshadowed, centre), atWorld(draw(unshadowedBare), f, centre), 1));
    renderer_->setQuality(exactQuality());
}

TEST_F(GlRendererLookTest, ShadowsLimitedToWhatCanTakePartLeaveEveryPixelAsItWas)
{
    // Every feature of the look at once: patterns on boxes and round shapes, a rim-lit sphere, a blended
    // box, casters over the floor, one beside it (its shadow falls off the floor) and one beyond the map.
    RenderFrame f = floorScene();
    f.look.hemisphere = true;
    f.look.skyAmbient = {0.5f, 0.55f, 0.7f};
    f.look.groundAmbient = {0.25f, 0.2f, 0.15f};
    f.look.rimLight = 0.8f;
    f.look.surfaceDetail = true;
    f.look.shadows = true;
    f.look.time = 1.5f;
    f.meshes[0].pattern = SurfacePattern::Noise;
    f.meshes[1].pattern = SurfacePattern::Hazard;
    MeshInstance sphere = instance(MeshKind::Sphere, {3.0f, 3.0f, 2.0f}, 2.0f, {0.9f, 0.5f, 0.2f, 1.0f});
    sphere.rimLit = true;
    sphere.pattern = SurfacePattern::Stripes;
    f.meshes.push_back(sphere);
    f.meshes.push_back(instance(MeshKind::Capsule, {6.0f, 2.0f, -4.0f}, 1.0f, {0.2f, 0.9f, 0.4f, 1.0f}));
    f.meshes.back().pattern = SurfacePattern::Glow;
    f.meshes.push_back(instance(MeshKind::Cylinder, {-2.0f, 1.0f, 5.0f}, 1.0f, {0.3f, 0.3f, 0.9f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 2.0f, -6.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 0.5f}));
    f.meshes.push_back(instance(MeshKind::Box, {17.0f, 3.0f, 6.0f}, 1.5f, {0.8f, 0.2f, 0.2f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Sphere, {-13.0f, 1.0f, -7.0f}, 1.0f, {0.9f, 0.9f, 0.2f, 1.0f}));

    renderer_->setShadowPairing(true);
    const Screenshot paired = draw(f);
    renderer_->setShadowPairing(false);
    const Screenshot everyone = draw(f);
    renderer_->setShadowPairing(true);

    int differing = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            differing += near(at(paired, x, y), at(everyone, x, y), 1) ? 0 : 1;
            lit += at(everyone, x, y).r + at(everyone, x, y).g > 40 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, kWidth * kHeight / 2) << "the scene fills the picture";
    const glm::vec3 under{-3.0f, 0.0f, 0.0f}, open{6.0f, 0.0f, 6.0f};
    EXPECT_LT(atWorld(paired, f, under).r + 30, atWorld(paired, f, open).r) << "the box's shadow is drawn";
}

TEST_F(GlRendererLookTest, EveryQualityLevelKeepsTheSceneInPlaceAndTheInterfaceAtFullSize)
{
    RenderFrame f = floorScene();
    f.look.shadows = true;
    f.look.shadowRadius = 40.0f; // Medium's map covers half of it, still the box and its shadow
    UiItem panel;
    panel.kind = UiItemKind::Rect;
    panel.min = {20.0f, 20.0f};
    panel.max = {61.0f, 50.0f};
    panel.color = {0.0f, 1.0f, 0.0f, 1.0f};
    f.ui.push_back(panel);
    const Screenshot reference = draw(f);
    const glm::vec3 under{-3.0f, 0.0f, 0.0f}, open{6.0f, 0.0f, 0.0f};
    for (const QualityStep& step : qualitySteps())
    {
        const RenderQuality quality = step.quality();
        SCOPED_TRACE(testing::Message() << qualityLevelName(step.level) << " at scale " << quality.renderScale);
        renderer_->setQuality(quality);
        const Screenshot s = draw(f);
        EXPECT_EQ(renderer_->lastSceneSize(), glm::ivec2(glm::round(glm::vec2(kWidth, kHeight) * quality.renderScale)));
        // The 3D pass is scaled onto the whole window: lit and shadowed floor where they were.
        EXPECT_TRUE(near(atWorld(s, f, open), atWorld(reference, f, open), 4)) << "open floor";
        const Rgb expectedUnder = quality.shadowMap ? atWorld(reference, f, under) : atWorld(s, f, open);
        EXPECT_TRUE(near(atWorld(s, f, under), expectedUnder, 8))
            << "the box's shadow, where there is a map: " << atWorld(s, f, under).r << " against " << expectedUnder.r;
        // The interface is drawn at the window's size: its edges stay on their pixels.
        EXPECT_TRUE(near(at(s, 20, 20), {0, 255, 0}, 0)) << "first pixel of the panel";
        EXPECT_TRUE(near(at(s, 60, 49), {0, 255, 0}, 0)) << "last pixel of the panel";
        EXPECT_FALSE(near(at(s, 61, 49), {0, 255, 0}, 60)) << "just right of the panel";
        EXPECT_EQ(GlRenderer::takeGlErrors(), "");
    }
    renderer_->setQuality(exactQuality());
}

TEST_F(GlRendererLookTest, EveryLevelDrawsTheFinishedLookWithNoProgramBuiltAfterStart)
{
    // The whole look at once, with outline hulls, a blended box and a silhouette portrait, drawn by a renderer
    // of its own so that only what it built at its start counts.
    RenderFrame f = floorScene();
    f.look.hemisphere = true;
    f.look.rimLight = 0.8f;
    f.look.surfaceDetail = true;
    f.look.shadows = true;
    f.meshes[0].pattern = SurfacePattern::Noise;
    f.meshes[1].pattern = SurfacePattern::Hazard;
    f.meshes[1].outline = true;
    MeshInstance sphere = instance(MeshKind::Sphere, {3.0f, 3.0f, 2.0f}, 2.0f, {0.9f, 0.5f, 0.2f, 1.0f});
    sphere.rimLit = true;
    sphere.pattern = SurfacePattern::Stripes;
    f.meshes.push_back(sphere);
    f.meshes.push_back(instance(MeshKind::Capsule, {6.0f, 2.0f, -4.0f}, 1.0f, {0.2f, 0.9f, 0.4f, 1.0f}));
    f.meshes.back().pattern = SurfacePattern::Glow;
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 2.0f, -6.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 0.5f}));
    PortraitView portrait;
    portrait.view = cameraViewMatrix({0.0f, 0.0f, -4.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    portrait.projection = cameraProjection({40.0f, 0.1f, 50.0f}, 1.0f);
    portrait.meshes.push_back(instance(MeshKind::Capsule, {}, 1.0f, {0.2f, 0.2f, 0.9f, 1.0f}));
    portrait.silhouette = true;
    f.portraits.push_back(portrait);
    UiItem frameOfPortrait;
    frameOfPortrait.kind = UiItemKind::Portrait;
    frameOfPortrait.min = {250.0f, 110.0f};
    frameOfPortrait.max = {310.0f, 170.0f};
    frameOfPortrait.portrait = 0;
    f.ui.push_back(frameOfPortrait);

    auto created = GlRenderer::create();
    ASSERT_TRUE(created) << created.error();
    GlRenderer& fresh = *created.value();
    const std::size_t built = fresh.programsBuilt();
    for (const QualityStep& step : qualitySteps())
    {
        SCOPED_TRACE(testing::Message() << qualityLevelName(step.level) << " at scale " << step.renderScale);
        fresh.setQuality(step.quality());
        fresh.render(f);
        const Screenshot s = captureFramebuffer(kWidth, kHeight);
        EXPECT_EQ(GlRenderer::takeGlErrors(), "");
        EXPECT_EQ(fresh.programsBuilt(), built) << "a program was built on a frame";
        // Neither black nor blank: the floor lit, the sphere in its colour, the picture far from one colour.
        int lit = 0, unlikeTheFirst = 0;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3)
            {
                lit += at(s, x, y).r + at(s, x, y).g + at(s, x, y).b > 90 ? 1 : 0;
                unlikeTheFirst += near(at(s, x, y), at(s, 0, 0), 10) ? 0 : 1;
            }
        EXPECT_GT(lit, (kWidth / 3) * (kHeight / 3) / 2);
        EXPECT_GT(unlikeTheFirst, (kWidth / 3) * (kHeight / 3) / 10);
        const Rgb ball = atWorld(s, f, {3.0f, 4.0f, 2.0f});
        EXPECT_GT(ball.r, ball.b + 40) << "the sphere's own colour";
    }
}

TEST_F(GlRendererLookTest, EachLookSwitchChangesThePictureAndAllOffIsThePlainLight)
{
    const RenderFrame plain = floorScene();
    const Screenshot reference = draw(plain);
    const glm::vec3 open{6.0f, 0.0f, 0.0f};
    // Plain light on the open floor: colour x (ambient + light), unchanged by the look fields' values while
    // their switches are off.
    RenderFrame off = plain;
    off.look.skyAmbient = glm::vec3(1.0f);
    off.look.groundAmbient = glm::vec3(1.0f);
    off.look.rimColor = glm::vec3(1.0f);
    const Screenshot same = draw(off);
    for (int y = 0; y < kHeight; y += 9)
        for (int x = 0; x < kWidth; x += 9)
            ASSERT_TRUE(near(at(same, x, y), at(reference, x, y), 0)) << x << "," << y;
    // 0.8 x (0.2 + 0.8 x cos 26.6 degrees) of full white.
    EXPECT_TRUE(near(atWorld(reference, plain, open), {187, 187, 187}, 3));

    struct Case
    {
        const char* name;
        void (*set)(RenderFrame&);
    };
    const Case cases[] = {
        {"hemisphere ambient",
         [](RenderFrame& f)
         {
             f.look.hemisphere = true;
             f.look.skyAmbient = {0.0f, 0.0f, 0.6f};
         }},
        {"surface detail",
         [](RenderFrame& f)
         {
             f.look.surfaceDetail = true;
             f.meshes[0].pattern = SurfacePattern::Hazard;
         }},
        {"glow",
         [](RenderFrame& f)
         {
             f.look.surfaceDetail = true;
             f.meshes[0].pattern = SurfacePattern::Glow;
         }},
    };
    for (const Case& c : cases)
    {
        RenderFrame f = plain;
        c.set(f);
        const Screenshot s = draw(f);
        int changed = 0;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3)
                changed += near(at(s, x, y), at(reference, x, y), 4) ? 0 : 1;
        EXPECT_GT(changed, 200) << c.name;
    }
}

TEST_F(GlRendererLookTest, RimLightBrightensTheSilhouetteOfRimLitInstancesOnly)
{
    RenderFrame f = frame();
    f.lightColor = glm::vec3(0.0f);
    f.ambient = glm::vec3(0.2f);
    f.meshes.push_back(instance(MeshKind::Sphere, {-1.5f, 0.0f, 6.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Sphere, {1.5f, 0.0f, 6.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}));
    f.meshes[1].rimLit = true;
    f.look.rimLight = 1.0f;
    f.look.rimColor = {1.0f, 0.0f, 0.0f};
    const Screenshot s = draw(f);
    // Near each sphere's outer edge: red only on the rim-lit one; the centres are both plain ambient grey.
    const Rgb plainEdge = atWorld(s, f, {-2.45f, 0.0f, 6.0f});
    const Rgb rimEdge = atWorld(s, f, {2.45f, 0.0f, 6.0f});
    EXPECT_GT(rimEdge.r, plainEdge.r + 30);
    EXPECT_EQ(rimEdge.g, plainEdge.g) << "the rim adds its own colour only";
    EXPECT_TRUE(near(atWorld(s, f, {-1.5f, 0.0f, 5.0f}), atWorld(s, f, {1.5f, 0.0f, 5.0f}), 3));
}

TEST_F(GlRendererTest, BlendedMeshesAndParticlesShowWhatLiesBehind)
{
    RenderFrame f = frame();
    f.ambient = glm::vec3(1.0f);
    f.lightColor = glm::vec3(0.0f);
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 10.0f}, 4.0f, {0.0f, 0.0f, 1.0f, 1.0f}));
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 6.0f}, 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}));
    f.particles.push_back({{1.0f, 0.0f, 6.0f}, 0.6f, {0.0f, 1.0f, 0.0f, 1.0f}});
    const Screenshot s = draw(f);
    EXPECT_TRUE(near(atWorld(s, f, {0.0f, 0.0f, 5.5f}), {128, 0, 128}, 8)) << "half red over blue";
    EXPECT_TRUE(near(atWorld(s, f, {1.0f, 0.0f, 6.0f}), {0, 255, 0}, 8)) << "particle centre";
    EXPECT_TRUE(near(atWorld(s, f, {1.0f, 0.4f, 6.0f}), {0, 0, 255}, 8)) << "outside the sprite's round edge";
}

TEST_F(GlRendererTest, UiShapesUseTopLeftPixelsAndDrawOverTheScene)
{
    RenderFrame f = frame();
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 12.0f}, 14.0f, {0.0f, 0.0f, 1.0f, 1.0f})); // fills the view
    auto item = [](UiItemKind kind, glm::vec2 min, glm::vec2 max)
    {
        UiItem u;
        u.kind = kind;
        u.min = min;
        u.max = max;
        u.color = {1.0f, 1.0f, 1.0f, 1.0f};
        return u;
    };
    f.ui.push_back(item(UiItemKind::Rect, {10, 10}, {60, 40}));
    f.ui.push_back(item(UiItemKind::Circle, {100, 20}, {160, 80}));
    UiItem ring = item(UiItemKind::Ring, {200, 20}, {260, 80});
    ring.thickness = 8;
    f.ui.push_back(ring);
    UiItem rounded = item(UiItemKind::RoundedRect, {10, 100}, {110, 160});
    rounded.cornerRadius = 20;
    f.ui.push_back(rounded);
    const Screenshot s = draw(f);
    const Rgb white{255, 255, 255}, blue{0, 0, 255};
    EXPECT_TRUE(near(at(s, 12, 12), white)) << "rectangle near the top-left corner";
    EXPECT_TRUE(near(at(s, 12, kHeight - 12), blue)) << "nothing at the bottom-left";
    EXPECT_TRUE(near(at(s, 130, 50), white)) << "circle centre";
    EXPECT_TRUE(near(at(s, 102, 22), blue)) << "outside the circle, inside its rectangle";
    EXPECT_TRUE(near(at(s, 230, 50), blue)) << "ring centre is open";
    EXPECT_TRUE(near(at(s, 203, 50), white)) << "ring rim";
    EXPECT_TRUE(near(at(s, 60, 130), white)) << "rounded rectangle centre";
    EXPECT_TRUE(near(at(s, 11, 130), white)) << "rounded rectangle side";
    EXPECT_TRUE(near(at(s, 11, 101), blue)) << "rounded corner cut off";
}

TEST_F(GlRendererTest, AFullScreenBackdropVeilsTheSceneAndTheInterfaceStaysOverIt)
{
    RenderFrame f = frame();
    f.ambient = glm::vec3(1.0f);
    f.lightColor = glm::vec3(0.0f);
    f.meshes.push_back(instance(MeshKind::Box, {0.0f, 0.0f, 10.0f}, 3.0f, {0.0f, 0.0f, 1.0f, 1.0f}));
    f.particles.push_back({{2.5f, 0.0f, 8.0f}, 0.8f, {0.0f, 1.0f, 0.0f, 1.0f}});
    UiItem backdrop;
    backdrop.kind = UiItemKind::Rect;
    backdrop.min = {0.0f, 0.0f};
    backdrop.max = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    backdrop.color = {0.2f, 0.4f, 0.6f, 0.75f};
    UiItem button = backdrop;
    button.min = {10.0f, 10.0f};
    button.max = {60.0f, 40.0f};
    button.color = {1.0f, 1.0f, 1.0f, 1.0f};
    f.ui = {backdrop, button};
    const Screenshot s = draw(f);
    // Each colour a quarter of itself plus three quarters of the backdrop's.
    auto veiled = [](Rgb c)
    {
        return Rgb{static_cast<int>(c.r * 0.25f + 0.2f * 0.75f * 255.0f + 0.5f),
                   static_cast<int>(c.g * 0.25f + 0.4f * 0.75f * 255.0f + 0.5f),
                   static_cast<int>(c.b * 0.25f + 0.6f * 0.75f * 255.0f + 0.5f)};
    };
    EXPECT_TRUE(near(atWorld(s, f, {0.0f, 0.0f, 8.5f}), veiled({0, 0, 255}), 3)) << "the box";
    EXPECT_TRUE(near(atWorld(s, f, {2.5f, 0.0f, 8.0f}), veiled({0, 255, 0}), 3)) << "the particle";
    EXPECT_TRUE(near(at(s, kWidth - 5, kHeight - 5), veiled({0, 0, 0}), 3)) << "the cleared background";
    EXPECT_TRUE(near(at(s, 30, 25), {255, 255, 255}, 0)) << "the button over the backdrop";
}

TEST_F(GlRendererTest, TextIsDrawnWithinItsLaidOutBox)
{
    RenderFrame f = frame();
    for (int align : {-1, 0, 1})
    {
        SCOPED_TRACE(align);
        UiItem text;
        text.kind = UiItemKind::Text;
        text.min = {20, 40};
        text.max = {300, 140};
        text.text = "Depth: 1.25 km";
        text.fontSize = 36;
        text.align = align;
        f.ui = {text};
        const Screenshot s = draw(f);
        const float width = renderer_->font().measureWidth(text.text, text.fontSize);
        const float left = align < 0 ? 20.0f : align == 0 ? 160.0f - width / 2 : 300.0f - width;
        int lit = 0;
        glm::ivec2 lo{kWidth, kHeight}, hi{0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(s, x, y).r > 128)
                {
                    ++lit;
                    lo = glm::min(lo, glm::ivec2(x, y));
                    hi = glm::max(hi, glm::ivec2(x, y));
                }
        EXPECT_GT(lit, 300);
        EXPECT_NEAR(lo.x, left, 4.0f);
        EXPECT_NEAR(hi.x, left + width, 6.0f);
        // The line is 36 pixels high, centred on y = 90.
        EXPECT_GE(lo.y, 90 - 18 - 1);
        EXPECT_LE(hi.y, 90 + 18 + 1);
        EXPECT_GT(hi.y - lo.y, 20);
    }
}

TEST_F(GlRendererTest, RenderingNeverRunsFarAheadOfTheGpu)
{
    // Frames slow to rasterise: many blended sheets over the whole view, so a CPU that is not held
    // back queues several before the first is done.
    RenderFrame f = frame();
    for (int layer = 0; layer < 400; ++layer)
    {
        MeshInstance sheet =
            instance(MeshKind::Box, {0.0f, 0.0f, 20.0f + 0.01f * layer}, 40.0f, {1.0f, 0.5f, 0.0f, 0.02f});
        f.meshes.push_back(sheet);
    }
    // A fence of our own after each frame. render() for frame n waits for the renderer's fence of frame
    // n - 2, which comes just before ours of n - 2 in the stream: ours of n - 3 must have signalled.
    std::vector<GLsync> frameEnds;
    for (int n = 0; n < 8; ++n)
    {
        renderer_->render(f);
        frameEnds.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        glFlush();
        if (n >= 3)
        {
            GLint status = GL_UNSIGNALED;
            glGetSynciv(frameEnds[static_cast<std::size_t>(n - 3)], GL_SYNC_STATUS, 1, nullptr, &status);
            EXPECT_EQ(status, GL_SIGNALED)
                << "frame " << n - 3 << " still being drawn after frame " << n << " was sent";
        }
    }
    for (GLsync fence : frameEnds)
        glDeleteSync(fence);
    EXPECT_EQ(GlRenderer::takeGlErrors(), "");
}

TEST_F(GlRendererTest, ScreenshotIsWrittenAsPng)
{
    RenderFrame f = frame();
    f.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
    const Screenshot s = draw(f);
    EXPECT_TRUE(near(at(s, 0, 0), {255, 0, 0}));
    const std::string path = testing::TempDir() + "deepshaft_gl_screenshot.png";
    ASSERT_TRUE(writePng(s, path).ok());
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof(header), file), sizeof(header));
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], kWidth);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], kHeight);
    EXPECT_FALSE(writePng(s, "/nonexistent-folder/x.png").ok());

    // A device takes the bytes in place and stays a device; one that refuses them is an error.
    const Result<void> full = writePng(s, "/dev/full");
    ASSERT_FALSE(full.ok());
    EXPECT_NE(full.error().find("cannot write"), std::string::npos) << full.error();
    EXPECT_TRUE(writePng(s, "/dev/null").ok());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}
} // namespace
} // namespace deepshaft
