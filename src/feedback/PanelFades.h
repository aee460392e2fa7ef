// Short fades between panels: each listed panel, when it is shown, fades its images and labels in from
// nothing over a fraction of a second. Only the colours' alpha moves, and each ends exactly where it
// started, so the panels' own looks and the rules that show and hide them are untouched.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
struct ObjectNode;

class PanelFades final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PanelFades>& schema);
    DS_COMPONENT_NAME(PanelFades)
    // After every behaviour that shows or hides panels this frame.
    int executionOrder() const override { return 100; }

    std::vector<SceneObject> panels;
    float seconds = 0.18f;

    void onStart() override;
    void onFrame() override;

    // Whether a fade is still running (the layout of a screen is read once none is).
    bool fading() const;

  private:
    struct FadedColour
    {
        SceneObject owner; // the colour is written only while its object lives
        glm::vec4* colour;
        float alpha; // its own alpha, where the fade ends
    };
    struct Fade
    {
        bool shown = false;
        float age = -1.0f; // seconds into the fade; negative when none runs
        std::vector<FadedColour> colours;
    };
    static void collect(ObjectNode& node, std::vector<FadedColour>& out);
    void begin(Fade& fade, SceneObject panel);
    void apply(Fade& fade, float share);

    std::vector<Fade> fades_;
};
} // namespace deepshaft
