// A picture of a 3D model drawn by the renderer inside its widget's rectangle: a character's face on its
// menu button. The model is drawn in its own pose, turned a little toward the viewer, whether or not it
// is shown in the world (a roster keeps every model but the chosen one hidden). As a silhouette it is
// drawn flat in one colour: a character not yet unlocked.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiDrawable.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Portrait final : public Component, public UiDrawable
{
  public:
    SceneObject model;       // the object whose meshes (and its children's) are drawn
    bool silhouette = false; // flat in `silhouetteColor` instead of lit
    glm::vec4 silhouetteColor{0.04f, 0.04f, 0.07f, 1.0f};
    float yaw = 25.0f; // degrees the model turns its face toward the viewer's right

    static void describe(ComponentSchema<Portrait>& schema);
    DS_COMPONENT_NAME(Portrait)
    void appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const override;
};
} // namespace deepshaft
