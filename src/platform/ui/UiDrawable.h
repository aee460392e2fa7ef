// A part of a widget's object that draws in the widget's rectangle (an image, a portrait, a label). The
// interface's draw list asks each such part for its items, in component order, so a button's face comes
// before its caption. Parts write the renderer's own items (RenderFrame's UiItem) directly.
#pragma once
#include "platform/core/SceneObject.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <vector>

namespace deepshaft
{
// A model a portrait item shows; the frame builder poses it into the frame's portrait view of that item.
struct UiPortraitRequest
{
    std::size_t item = 0; // index of the portrait's item in the items drawn
    SceneObject model;    // the object whose meshes (and its children's) are drawn
    bool silhouette = false;
    float yaw = 0.0f; // degrees the model turns toward the viewer's right
};

// Where the draw list collects: the renderer's items in draw order and the portraits they ask for.
struct UiDrawOutput
{
    std::vector<UiItem>& items;
    std::vector<UiPortraitRequest>& portraits;
};

// A widget's rectangle in the renderer's pixels: origin at the top left, y down.
struct UiPixelRect
{
    glm::vec2 min{0.0f}; // top-left corner
    glm::vec2 max{0.0f}; // bottom-right corner
};

class UiDrawable
{
  public:
    virtual ~UiDrawable() = default;
    // Appends what this part draws over `rect`; `scale` is screen pixels per reference pixel. Appends
    // nothing when it draws nothing now.
    virtual void appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const = 0;
};
} // namespace deepshaft
