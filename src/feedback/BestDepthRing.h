// A glowing band around the shaft's walls at the record depth the run began with, and a "Best 2.73 km"
// label on the screen beside it while it is near and in view. Passing below it flashes the band and plays
// a sound; the rules' own record banner and sound are not touched.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Text;

class BestDepthRing final : public Behaviour
{
  public:
    static void describe(ComponentSchema<BestDepthRing>& schema);
    DS_COMPONENT_NAME(BestDepthRing)
    // After the player's step and the camera's placement, so the label follows this frame's view.
    int executionOrder() const override { return 60; }

    SceneObject band;           // the glowing bars, children of this object; shown while a record stands
    Ref<Text> label;            // "Best 2.73 km", on a widget anchored at the lower left of the canvas
    float wallDistance = 33.5f; // from the shaft's axis to the band, where the label is pinned
    float labelRange = 120.0f;  // the label shows while the band is within this height of the character
    float flashSeconds = 0.9f;
    glm::vec4 glowColor{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 flashColor{1.0f, 1.0f, 0.95f, 1.0f};
    std::string passSound = "BestPassed";

    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;

    bool standing() const { return standing_; }
    bool passed() const { return passed_; }
    float height() const { return height_; }

  private:
    void paint(float flash);
    void placeLabel();

    bool placed_ = false;   // the band has been put at the record the run began with
    bool standing_ = false; // a record stands, so the band shows at its depth
    bool passed_ = false;
    float height_ = 0.0f; // world height of the band
    float flash_ = 0.0f;  // seconds of flash left
};
} // namespace deepshaft
