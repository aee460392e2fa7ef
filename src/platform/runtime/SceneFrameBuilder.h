// Turns the live scene into the frame the renderer draws, once per frame: the main camera's view,
// the fog, clear colour and light, one mesh instance per shown renderer (outlined under an enabled
// highlight on the object or an ancestor), the live particles, the user interface in top-left
// pixels, and the character's procedural pose from its animation parameters. Reads the scene only.
//
// Character pose: an object with an Animator has its pose holder child (or, without one, its own
// subtree) drawn with a pose offset in the holder's space: a bob and a forward lean while running, a
// tuck while jumping, and a fall onto the back once the death trigger has fired. A CharacterPose beside
// the Animator names the holder and the parameters ("CharacterHolder", "isRunning", "isJumping" and
// "Death" when it is absent).
#pragma once
#include "platform/core/SceneObject.h"
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
class Animator;
class CharacterPose;
class PoseStyle;
class Scene;
struct ObjectNode;
struct UiPortraitRequest;

// How far each part of the character pose has blended in: 0 none, 1 full.
struct PoseBlend
{
    float run = 0.0f;   // running weight
    float jump = 0.0f;  // jumping (tuck) weight
    float fall = 0.0f;  // death fall, 0 standing to 1 lying
    float phase = 0.0f; // radians of the running stride
};

class SceneFrameBuilder
{
  public:
    // Seconds a blend takes to come fully in or out, and the fall's length (game time).
    static constexpr float kBlendSeconds = 0.15f;
    static constexpr float kFallSeconds = 0.6f;
    static constexpr float kStrideHz = 2.2f; // running strides per second

    // Fills `frame` (replacing what it held) for a drawable of width x height pixels; the scene's
    // input().screenSize should be that same size so the interface lines up with the pointers.
    // Advances the character poses by the scene's last frame time: call it once per frame.
    void build(Scene& scene, int width, int height, RenderFrame& frame);

    // The pose offset in the character holder's own space (feet at the origin, facing +z), moved the way
    // the style says (a default style moves every character alike).
    static glm::mat4 poseMatrix(const PoseBlend& pose, const PoseStyle& style);
    // The pose of the character driven by this animated object, as of the last build (all zero when unseen).
    PoseBlend poseOf(const SceneObject& animated) const;
    // The style the posed object moves in: its first shown child's, its own, or the default.
    static const PoseStyle& styleOf(const ObjectNode& posed);

  private:
    struct PoseTrack
    {
        SceneObject owner; // the object with the Animator
        int deaths = 0;    // "Death" triggers seen so far
        PoseBlend pose;
        bool seen = false; // met during the current build
    };
    struct Walk
    {
        RenderFrame& frame;
        glm::vec4 outlineColor{0.0f};
        bool outlined = false;
    };

    void addNode(const ObjectNode& node, const glm::mat4& parentWorld, const glm::mat4& pose, Walk walk);
    PoseTrack& trackFor(const ObjectNode& node, const Animator& animator, const CharacterPose& names);
    void addCamera(Scene& scene, RenderFrame& frame);
    // A portrait's view of its model: the meshes of the model's subtree in its own space, framed to fit.
    static PortraitView portraitOf(const UiPortraitRequest& item, glm::vec4 silhouetteColor, float aspect);
    static void addModelMeshes(const ObjectNode& node, const glm::mat4& parent, PortraitView& view);
    static void addParticles(Scene& scene, RenderFrame& frame);
    static void addInterface(Scene& scene, RenderFrame& frame);

    std::vector<PoseTrack> poses_;
    float dt_ = 0.0f;
    glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f}; // of the camera the frame is seen through
};
} // namespace deepshaft
