// Turns the live scene into the frame the renderer draws, once per frame: the main camera's view,
// the fog, clear colour and light, one mesh instance per shown renderer (outlined under an enabled
// highlight on the object or an ancestor), the blob shadows on the surfaces below their objects, the live
// particles, the user interface in top-left
// pixels, and the character's procedural pose. Reads the scene only: the renderers, highlights and
// animators come from the scene's render state, the places from the objects' kept world matrices, and
// the poses as the engine's frame step left them.
//
// Character pose: an object with an Animator has its pose holder child (or, without one, its own
// subtree) drawn with the pose's offset in the holder's space. A CharacterPose beside the Animator
// names the holder and the parameters ("CharacterHolder", "isRunning", "isJumping" and "Death" when
// it is absent).
#pragma once
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
class PoseStyle;
class Scene;
struct ObjectNode;
struct UiPortraitRequest;

class SceneFrameBuilder
{
  public:
    // Fills `frame` (replacing what it held) for a drawable of width x height pixels; the scene's
    // input().screenSize should be that same size so the interface lines up with the pointers.
    void build(Scene& scene, int width, int height, RenderFrame& frame);

    // The style the posed object moves in: its first shown child's, its own, or the default.
    static const PoseStyle& styleOf(const ObjectNode& posed);

  private:
    struct Marked
    {
        const ObjectNode* node;
        glm::vec4 color; // outline colour, for a highlighted object
        glm::mat4 pose;  // pose offset, for a posed one
    };

    void addCamera(Scene& scene, RenderFrame& frame);
    void markHighlightsAndPoses(Scene& scene);
    void addMeshes(Scene& scene, RenderFrame& frame);
    // A portrait's view of its model: the meshes of the model's subtree in its own space, framed to fit.
    static PortraitView portraitOf(const UiPortraitRequest& item, glm::vec4 silhouetteColor, float aspect);
    static void addModelMeshes(const ObjectNode& node, const glm::mat4& parent, PortraitView& view);
    static void addBlobShadows(Scene& scene, RenderFrame& frame);
    static void addParticles(Scene& scene, RenderFrame& frame);
    static void addInterface(Scene& scene, RenderFrame& frame);

    glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f}; // of the camera the frame is seen through
    std::vector<Marked> highlighted_;           // objects with an enabled highlight, by address
    std::vector<Marked> posed_;                 // posed holders (or animated objects without one), by address
    std::vector<const ObjectNode*> chain_;      // a posed renderer's ancestors below its posed holder
};
} // namespace deepshaft
