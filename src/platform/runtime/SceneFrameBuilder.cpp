#include "platform/runtime/SceneFrameBuilder.h"

#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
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
constexpr float kPi = 3.14159265f;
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

// Moves `value` toward `target` by at most dt / seconds.
float approach(float value, float target, float dt, float seconds)
{
    const float step = seconds > 0.0f ? dt / seconds : 1.0f;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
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

    // 3. Meshes of every shown object, with the character poses advanced by the last frame's game time.
    dt_ = std::max(scene.time().frameDelta(), 0.0f);
    for (PoseTrack& track : poses_)
        track.seen = false;
    for (const ObjectNode* root : scene.rootNodes())
        if (!root->destroyed)
            addNode(*root, glm::mat4(1.0f), glm::mat4(1.0f), Walk{frame});
    poses_.erase(std::remove_if(poses_.begin(), poses_.end(), [](const PoseTrack& t) { return !t.seen; }),
                 poses_.end());

    // 4. Effects and the interface on top.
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
    const Transform& t = camera->object().transform();
    frame.cameraPosition = t.worldPosition();
    cameraForward_ = t.worldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    frame.view = cameraViewMatrix(frame.cameraPosition, t.worldRotation());
    PerspectiveSettings settings;
    settings.fovYDegrees = std::clamp(camera->fieldOfViewAt(aspect), 1.0f, 179.0f);
    settings.nearPlane = std::max(camera->nearPlane, 0.001f);
    settings.farPlane = std::max(camera->farPlane, settings.nearPlane + 0.01f);
    frame.projection = cameraProjection(settings, aspect);
    frame.clearColor = camera->background;
}

void SceneFrameBuilder::addNode(const ObjectNode& node, const glm::mat4& parentWorld, const glm::mat4& pose, Walk walk)
{
    // A hidden object hides its whole subtree.
    if (node.destroyed || !node.activeSelf)
        return;
    glm::mat4 world = parentWorld * localMatrix(node.transform) * pose;

    // 1. An enabled highlight outlines this object's meshes and its descendants'; the nearest one sets
    //    the colour. An animated object poses its character holder, or itself when it has none.
    const Animator* animator = nullptr;
    const CharacterPose* names = nullptr;
    for (const auto& c : node.components)
    {
        if (const auto* highlight = dynamic_cast<const OutlineHighlight*>(c.get()))
        {
            if (highlight->enabled() && !walk.outlined)
            {
                walk.outlined = true;
                walk.outlineColor = highlight->color;
            }
        }
        else if (const auto* a = dynamic_cast<const Animator*>(c.get()); a != nullptr && a->enabled() && !animator)
        {
            animator = a;
        }
        else if (const auto* n = dynamic_cast<const CharacterPose*>(c.get()); n != nullptr && !names)
        {
            names = n;
        }
    }
    const ObjectNode* holder = nullptr;
    glm::mat4 characterPose(1.0f);
    if (animator != nullptr)
    {
        static const CharacterPose kDefaultNames;
        if (names == nullptr)
            names = &kDefaultNames;
        holder = childNamed(node, names->holder);
        characterPose = poseMatrix(trackFor(node, *animator, *names).pose, styleOf(holder != nullptr ? *holder : node));
        if (holder == nullptr)
            world = world * characterPose;
    }

    // 2. One instance per enabled renderer.
    for (const auto& c : node.components)
    {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get());
        if (renderer == nullptr || !renderer->enabled())
            continue;
        MeshInstance instance = instanceFor(*renderer, world);
        instance.outline = walk.outlined;
        if (walk.outlined)
            instance.outlineColor = walk.outlineColor;
        walk.frame.meshes.push_back(instance);
    }

    // 3. Children; the character holder takes the pose.
    for (const ObjectNode* child : node.children)
        addNode(*child, world, child == holder ? characterPose : glm::mat4(1.0f), walk);
}

SceneFrameBuilder::PoseTrack& SceneFrameBuilder::trackFor(const ObjectNode& node, const Animator& animator,
                                                          const CharacterPose& names)
{
    // 1. The track of this object, or a new one (a character already dead when first met lies fallen).
    const float dt = dt_;
    const SceneObject owner(const_cast<ObjectNode&>(node).shared_from_this());
    auto it = std::find_if(poses_.begin(), poses_.end(), [&](const PoseTrack& t) { return t.owner == owner; });
    if (it == poses_.end())
    {
        PoseTrack fresh;
        fresh.owner = owner;
        fresh.deaths = animator.triggerCount(names.deathTrigger);
        fresh.pose.fall = fresh.deaths > 0 ? 1.0f : 0.0f;
        poses_.push_back(fresh);
        it = poses_.end() - 1;
    }
    PoseTrack& track = *it;
    if (track.seen)
        return track;
    track.seen = true;

    // 2. A new death trigger starts the fall; a fallen character neither runs nor jumps.
    const int deaths = animator.triggerCount(names.deathTrigger);
    if (deaths > track.deaths)
        track.pose.fall = std::max(track.pose.fall, 1e-3f);
    track.deaths = deaths;
    PoseBlend& pose = track.pose;
    const bool dead = pose.fall > 0.0f;
    if (dead)
        pose.fall = std::min(1.0f, pose.fall + dt / kFallSeconds);
    pose.run = approach(pose.run, !dead && animator.getBool(names.runningParameter) ? 1.0f : 0.0f, dt, kBlendSeconds);
    pose.jump = approach(pose.jump, !dead && animator.getBool(names.jumpingParameter) ? 1.0f : 0.0f, dt, kBlendSeconds);

    // 3. The stride moves on while running.
    if (pose.run > 0.0f)
        pose.phase = std::fmod(pose.phase + dt * 2.0f * kPi * kStrideHz, 2.0f * kPi);
    return track;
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

glm::mat4 SceneFrameBuilder::poseMatrix(const PoseBlend& pose, const PoseStyle& style)
{
    // Running: two bobs per stride, a forward lean and a sway; jumping: a squat with the knees drawn up and
    // the style's turn; the fall: over about the feet the style's way, lifted so the body lies on the floor.
    const float fall = pose.fall * pose.fall * (3.0f - 2.0f * pose.fall); // eased
    const float bob = pose.run * style.bob * std::abs(std::sin(pose.phase)) + pose.jump * style.jumpLift + fall * 0.4f;
    const float fallPitch = style.fall == FallDirection::Back   ? -88.0f
                            : style.fall == FallDirection::Face ? 88.0f
                                                                : 0.0f;
    const float fallRoll = style.fall == FallDirection::Side ? 88.0f : 0.0f;
    const float pitchDegrees =
        pose.run * style.lean + pose.jump * 15.0f + fall * fallPitch; // + tips the head toward +z
    const float rollDegrees = pose.run * style.sway * std::sin(pose.phase) + fall * fallRoll;
    const float spread = 0.08f * (style.jumpTuck / 0.18f); // the body widens as it squats
    const glm::vec3 tuck{1.0f + spread * pose.jump, 1.0f - style.jumpTuck * pose.jump, 1.0f + spread * pose.jump};

    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f));
    m = glm::rotate(m, glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    m = glm::rotate(m, glm::radians(rollDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
    if (style.jumpSpin != 0.0f)
        m = glm::rotate(m, glm::radians(style.jumpSpin * pose.jump), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, tuck);
}

PoseBlend SceneFrameBuilder::poseOf(const SceneObject& animated) const
{
    for (const PoseTrack& t : poses_)
        if (t.owner == animated && animated.alive())
            return t.pose;
    return {};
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
