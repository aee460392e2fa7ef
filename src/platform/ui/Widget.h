// A user-interface rectangle laid out against its parent's rectangle (the nearest ancestor widget, or
// the whole canvas for a root): anchors pick a region of the parent, the pivot is the point that the
// anchored position places, the size delta grows the anchored region. Lengths are pixels of the
// 1920x1080 reference layout; the canvas scales them to the screen (UiSystem::canvasScale).
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;
struct ObjectNode;

class Widget final : public Component
{
  public:
    glm::vec2 anchorMin{0.5f};        // lower-left anchor, fraction 0..1 of the parent rectangle
    glm::vec2 anchorMax{0.5f};        // upper-right anchor, fraction 0..1 of the parent rectangle
    glm::vec2 anchoredPosition{0.0f}; // reference pixels from the anchor point to the pivot
    glm::vec2 sizeDelta{100.0f};      // reference pixels added to the anchored region's size
    bool raycastTarget = true;        // receives pointers (an invisible touch area still does)
    // A second placement for screens taller than wide (a phone held upright); the pivot is shared.
    bool portrait = false;
    glm::vec2 portraitAnchorMin{0.5f};
    glm::vec2 portraitAnchorMax{0.5f};
    glm::vec2 portraitAnchoredPosition{0.0f};
    glm::vec2 portraitSizeDelta{100.0f};

    static void describe(ComponentSchema<Widget>& schema);
    DS_COMPONENT_NAME(Widget)
    void onAttach() override;
    void onDetach() override;

    // The pivot, as a fraction of the widget's own size (0, 0 lower left; may lie outside 0..1).
    glm::vec2 pivot() const { return pivot_; }
    // Moves the pivot; the anchored position stays, so the rectangle moves around the pivot point.
    void setPivot(glm::vec2 pivot);
    // Places the pivot on a screen point (pixels, origin lower left).
    void setPosition(glm::vec2 screenPoint);

    // The rectangle in reference pixels of the canvas, origin at the canvas's lower left.
    UiRect layoutRect() const;
    // The rectangle in screen pixels, origin at the lower left.
    UiRect screenRect() const;
    // The nearest ancestor's widget; null for a root widget, whose parent is the canvas.
    Widget* parentWidget() const;

    // The first widget on an object, or null.
    static Widget* on(const ObjectNode* node);

    // Whether the portrait placement is the one in force on the current screen.
    bool usesPortrait() const;

  private:
    UiRect parentLayoutRect() const;

    glm::vec2 pivot_{0.5f};
};
} // namespace deepshaft
