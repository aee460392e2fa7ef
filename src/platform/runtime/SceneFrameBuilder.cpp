#include "platform/runtime/SceneFrameBuilder.h"

#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PoseBlend.h"
#include "platform/render/PoseStyle.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiSystem.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kNoFog = 1.0e7f;          // world units: fog that starts beyond every far plane
constexpr float kSecondSlotWeight = 0.7f; // a two-slot renderer shows mostly its second (core) slot

// The colour a renderer is drawn in: its only material, or for several slots the second (the surface
// the game recolours, such as a pad's core) blended with the first (its trim), so a change of either shows.
glm::vec4 rendererColor(const MeshRenderer& renderer)
{
    const std::vector<Material>& slots = renderer.materials;
    if (slots.empty())
        return glm::vec4(1.0f);
    if (slots.size() == 1)
        return slots[0].color;
    return glm::mix(slots[0].color, slots[1].color, kSecondSlotWeight);
}

glm::mat4 localMatrix(const Transform& t)
{
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    const glm::vec3 scale = t.localScale();
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    return local;
}

// The instance a renderer draws at `world`, without an outline.
MeshInstance instanceFor(const MeshRenderer& renderer, const glm::mat4& world)
{
    MeshInstance instance;
    instance.mesh = renderer.mesh;
    instance.model = world;
    instance.color = rendererColor(renderer);
    instance.pattern = renderer.pattern;
    instance.rimLit = renderer.rimLit;
    return instance;
}

const ObjectNode* childNamed(const ObjectNode& node, const std::string& name)
{
    for (const ObjectNode* c : node.children)
        if (!c->destroyed && c->name == name)
            return c;
    return nullptr;
}
} // namespace

void SceneFrameBuilder::build(Scene& scene, int width, int height, RenderFrame& frame)
{
    // 1. Screen and the scene's light.
    frame = RenderFrame{};
    frame.width = std::max(width, 1);
    frame.height = std::max(height, 1);
    const SceneRenderState& render = scene.system<SceneRenderState>();
    frame.lightDirection = render.lightDirection;
    frame.lightColor = render.lightColor;
    frame.ambient = render.ambient;
    frame.look.hemisphere = render.hemisphere;
    frame.look.skyAmbient = render.skyAmbient;
    frame.look.groundAmbient = render.groundAmbient;
    frame.look.rimLight = std::max(render.rimLight, 0.0f);
    frame.look.rimColor = render.rimColor;
    frame.look.surfaceDetail = render.surfaceDetail;
    frame.look.shadows = render.shadows;
    frame.look.shadowRadius = std::clamp(render.shadowDistance, 1.0f, 500.0f);
    frame.look.time = static_cast<float>(std::fmod(scene.time().clock(), 3600.0));

    // 2. Camera, fog and the clear colour: with fog on, the shaft fades into the fog colour, so the
    //    background is that colour too and a level's fog fade tints the whole view.
    addCamera(scene, frame);
    // Shadows fall around what the camera looks at: a point ahead of it, half the shadow reach away.
    frame.look.shadowCenter = frame.cameraPosition + cameraForward_ * (0.6f * frame.look.shadowRadius);
    if (render.fog.enabled)
    {
        frame.fogColor = render.fog.color;
        frame.fogStart = render.fog.start;
        frame.fogEnd = std::max(render.fog.end, render.fog.start + 0.01f);
        frame.clearColor = glm::vec4(glm::vec3(render.fog.color), 1.0f);
    }
    else
    {
        frame.fogStart = kNoFog;
        frame.fogEnd = 2.0f * kNoFog;
    }

    // 3. Meshes of every shown renderer, the characters in their poses.
    addMeshes(scene, frame);

    // 4. Effects and the interface on top.
    addBlobShadows(scene, frame);
    addParticles(scene, frame);
    addInterface(scene, frame);
}

void SceneFrameBuilder::addCamera(Scene& scene, RenderFrame& frame)
{
    cameraForward_ = glm::vec3(0.0f, 0.0f, 1.0f);
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    const Camera* camera = scene.system<SceneRenderState>().mainCamera();
    if (camera == nullptr)
    {
        // No camera: look along +z from the origin, so the frame is still a valid picture.
        frame.view = cameraViewMatrix(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        frame.projection = cameraProjection({}, aspect);
        return;
    }
    const glm::quat drawn = camera->drawnRotation();
    frame.cameraPosition = camera->drawnPosition();
    cameraForward_ = drawn * glm::vec3(0.0f, 0.0f, 1.0f);
    frame.view = cameraViewMatrix(frame.cameraPosition, drawn);
    PerspectiveSettings settings;
    settings.fovYDegrees = std::clamp(camera->fieldOfViewAt(aspect), 1.0f, 179.0f);
    settings.nearPlane = std::max(camera->nearPlane, 0.001f);
    settings.farPlane = std::max(camera->farPlane, settings.nearPlane + 0.01f);
    frame.projection = cameraProjection(settings, aspect);
    frame.clearColor = camera->background;
}

void SceneFrameBuilder::markHighlightsAndPoses(Scene& scene)
{
    // 1. Objects with an enabled highlight (the first one of an object counts).
    const SceneRenderState& render = scene.system<SceneRenderState>();
    const auto byNode = [](const Marked& a, const Marked& b) { return a.node < b.node; };
    highlighted_.clear();
    for (const OutlineHighlight* highlight : render.highlights())
        if (highlight->enabled())
            highlighted_.push_back({highlight->boundNode(), highlight->color, glm::mat4(1.0f)});
    std::stable_sort(highlighted_.begin(), highlighted_.end(), byNode);
    highlighted_.erase(std::unique(highlighted_.begin(), highlighted_.end(),
                                   [](const Marked& a, const Marked& b) { return a.node == b.node; }),
                       highlighted_.end());

    // 2. The posed part of each animated object: its holder child, or itself when it has none.
    posed_.clear();
    for (const Animator* animator : render.animators())
    {
        const ObjectNode* node = animator->boundNode();
        if (!animator->enabled() || !node->activeInHierarchy())
            continue;
        const ObjectNode* holder = childNamed(*node, animator->names().holder);
        const ObjectNode& posed = holder != nullptr ? *holder : *node;
        posed_.push_back({&posed, glm::vec4(0.0f), animator->pose().matrix(styleOf(posed))});
    }
    std::stable_sort(posed_.begin(), posed_.end(), byNode);
    posed_.erase(
        std::unique(posed_.begin(), posed_.end(), [](const Marked& a, const Marked& b) { return a.node == b.node; }),
        posed_.end());
}

void SceneFrameBuilder::addMeshes(Scene& scene, RenderFrame& frame)
{
    markHighlightsAndPoses(scene);
    const auto find = [](const std::vector<Marked>& marked, const ObjectNode* node) -> const Marked*
    {
        const auto it = std::lower_bound(marked.begin(), marked.end(), node,
                                         [](const Marked& m, const ObjectNode* n) { return m.node < n; });
        return it != marked.end() && it->node == node ? &*it : nullptr;
    };
    for (const MeshRenderer* renderer : scene.system<SceneRenderState>().renderers())
    {
        if (!renderer->enabled())
            continue;
        // 1. Up the parents: a hidden one hides the renderer; the outermost highlight outlines it; the
        //    outermost posed holder above it moves it.
        const ObjectNode* node = renderer->boundNode();
        const Marked* outline = nullptr;
        const ObjectNode* posedTop = nullptr;
        bool shown = true;
        for (const ObjectNode* n = node; n != nullptr && shown; n = n->parent)
        {
            shown = n->activeSelf;
            if (const Marked* h = highlighted_.empty() ? nullptr : find(highlighted_, n))
                outline = h;
            if (!posed_.empty() && find(posed_, n) != nullptr)
                posedTop = n;
        }
        if (!shown)
            continue;

        // 2. Its place: the object's kept world matrix, or under a posed holder, the holder's with the pose
        //    and the local matrices below it, as the pose moves the whole part.
        glm::mat4 world;
        if (posedTop == nullptr)
            world = node->transform.worldMatrix();
        else
        {
            chain_.clear();
            for (const ObjectNode* n = node; n != posedTop; n = n->parent)
                chain_.push_back(n);
            world = posedTop->transform.worldMatrix() * find(posed_, posedTop)->pose;
            for (auto it = chain_.rbegin(); it != chain_.rend(); ++it)
            {
                world = world * localMatrix((*it)->transform);
                if (const Marked* inner = find(posed_, *it))
                    world = world * inner->pose;
            }
        }
        MeshInstance instance = instanceFor(*renderer, world);
        instance.outline = outline != nullptr;
        if (outline != nullptr)
            instance.outlineColor = outline->color;
        frame.meshes.push_back(instance);
    }
}

const PoseStyle& SceneFrameBuilder::styleOf(const ObjectNode& posed)
{
    // The first shown model under the posed object that has a style, else the posed object's own.
    static const PoseStyle kAlike;
    for (const ObjectNode* child : posed.children)
        if (!child->destroyed && child->activeSelf)
            for (const auto& c : child->components)
                if (const auto* style = dynamic_cast<const PoseStyle*>(c.get()); style != nullptr && style->enabled())
                    return *style;
    for (const auto& c : posed.components)
        if (const auto* style = dynamic_cast<const PoseStyle*>(c.get()); style != nullptr && style->enabled())
            return *style;
    return kAlike;
}

void SceneFrameBuilder::addBlobShadows(Scene& scene, RenderFrame& frame)
{
    // Each blob lies where a ray straight down from its object first meets its surface layer, lighter and
    // wider the higher the object is over it, gone at its reach.
    const PhysicsSystem& physics = scene.system<PhysicsSystem>();
    for (const BlobShadow* blob : scene.system<SceneRenderState>().blobShadows())
    {
        if (!blob->enabled() || !blob->object().activeInHierarchy() || !(blob->reach > 0.0f))
            continue;
        const int layer = scene.layers().index(blob->surfaceLayer);
        if (layer < 0 || layer >= 32)
            continue;
        const float start = std::max(blob->rayStart, 0.0f);
        const glm::vec3 from = blob->object().transform().worldPosition() + glm::vec3(0.0f, start, 0.0f);
        const auto hit = physics.rayCast(from, {0.0f, -1.0f, 0.0f}, blob->reach + start, 1u << layer);
        if (!hit)
            continue;
        const float height = std::clamp((hit->distance - start) / blob->reach, 0.0f, 1.0f);
        BlobShadowSpot spot;
        spot.centre = hit->point;
        spot.radius = blob->radius * (1.0f + height);
        spot.strength = std::clamp(blob->strength, 0.0f, 1.0f) * (1.0f - height);
        if (spot.radius > 0.0f && spot.strength > 0.0f)
            frame.blobShadows.push_back(spot);
    }
}

void SceneFrameBuilder::addParticles(Scene& scene, RenderFrame& frame)
{
    // Live particles of every shown system, fading and shrinking a little as they age.
    for (const ParticleSystem* system : scene.system<SceneRenderState>().particleSystems())
    {
        if (!system->enabled() || !system->object().activeInHierarchy())
            continue;
        for (const ParticleSystem::Particle& p : system->particles())
        {
            const float age = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            ParticleSprite sprite;
            sprite.position = p.position;
            sprite.size = system->startSize * (1.0f - 0.4f * age);
            sprite.color = system->color;
            sprite.color.a *= 1.0f - age;
            if (sprite.color.a > 0.0f && sprite.size > 0.0f)
                frame.particles.push_back(sprite);
        }
    }
}

void SceneFrameBuilder::addModelMeshes(const ObjectNode& node, const glm::mat4& parent, PortraitView& view)
{
    if (node.destroyed)
        return;
    const glm::mat4 world = parent * localMatrix(node.transform);
    for (const auto& c : node.components)
    {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get());
        if (renderer == nullptr || !renderer->enabled())
            continue;
        view.meshes.push_back(instanceFor(*renderer, world));
    }
    for (const ObjectNode* child : node.children)
        if (!child->destroyed && child->activeSelf)
            addModelMeshes(*child, world, view);
}

PortraitView SceneFrameBuilder::portraitOf(const UiPortraitRequest& item, glm::vec4 silhouetteColor, float aspect)
{
    // 1. The model's meshes in its own space, turned toward the viewer; its own shown flag does not count.
    PortraitView view;
    view.silhouette = item.silhouette;
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f + item.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    if (const ObjectNode* model = item.model.node())
        addModelMeshes(*model, turn * glm::inverse(localMatrix(model->transform)), view);
    if (view.silhouette)
        for (MeshInstance& m : view.meshes)
        {
            m.color = silhouetteColor;
            m.pattern = SurfacePattern::Plain;
            m.rimLit = false;
        }

    // 2. Frame the bounds (each primitive's unit box through its matrix) from the front, a little above.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshInstance& m : view.meshes)
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 0.5f : -0.5f);
            const glm::vec3 local =
                m.mesh == MeshKind::Capsule || m.mesh == MeshKind::Cylinder ? unit : unit * glm::vec3(1, 0.5f, 1);
            const glm::vec3 p(m.model * glm::vec4(local, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    if (view.meshes.empty())
        low = high = glm::vec3(0.0f);
    // A portrait shows the head, its props and the shoulders: the upper part of the bounds.
    constexpr float kShownHeight = 0.7f;
    const glm::vec3 full = glm::max(high - low, glm::vec3(0.1f));
    const glm::vec3 extent(full.x, full.y * kShownHeight, full.z);
    const glm::vec3 centre(0.5f * (low.x + high.x), high.y - 0.5f * extent.y, 0.5f * (low.z + high.z));
    constexpr float kFovY = 30.0f;
    const float halfTan = std::tan(glm::radians(kFovY) * 0.5f);
    const float fitHeight = 0.54f * std::max(extent.y, extent.x / std::max(aspect, 0.1f));
    const float distance = fitHeight / halfTan + 0.5f * extent.z;
    const glm::quat look = glm::angleAxis(glm::radians(8.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    view.cameraPosition = centre - look * glm::vec3(0.0f, 0.0f, distance);
    view.view = cameraViewMatrix(view.cameraPosition, look);
    view.projection = cameraProjection({kFovY, 0.05f, distance * 4.0f + 10.0f}, aspect);
    return view;
}

void SceneFrameBuilder::addInterface(Scene& scene, RenderFrame& frame)
{
    // The interface writes its items as the renderer draws them; the portraits it asks for are posed here.
    std::vector<UiPortraitRequest> portraits;
    scene.system<UiSystem>().collectDrawList(static_cast<float>(frame.height), frame.ui, portraits);
    for (const UiPortraitRequest& request : portraits)
    {
        UiItem& item = frame.ui[request.item];
        const glm::vec2 size = item.max - item.min;
        item.portrait = static_cast<int>(frame.portraits.size());
        frame.portraits.push_back(portraitOf(request, item.color, size.x / size.y));
    }
}
} // namespace deepshaft
