// A pressable control: a press and release on it call its bound operations, and its colour set tints
// its image by state (normal, highlighted, pressed, selected, disabled), fading over real time so
// the fades also run while the game is paused.
#pragma once
#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorBlock.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Image;

enum class ButtonState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled
};

class Button final : public Component
{
  public:
    ColorBlock colors;            // state colours, multiplier and fade time
    bool interactable = true;     // false: shows the disabled colour and ignores presses
    std::vector<Binding> onClick; // operations called by a press and release on the button
    Ref<Image> transitionTarget;  // image tinted by the colour set; none: the image on this object

    static void describe(ComponentSchema<Button>& schema);
    DS_COMPONENT_NAME(Button)
    bool takesPointers() const override { return true; }
    void onAttach() override;
    void onDetach() override;

    // The colour set; writing it makes the button fade to the new colour of its state.
    const ColorBlock& colorBlock() const { return colors; }
    void setColorBlock(const ColorBlock& block) { colors = block; }
    // Takes presses: interactable and the component enabled.
    bool isInteractable() const { return interactable && enabled(); }

    // The tint shown now (the state colour times the multiplier, part-way through a fade).
    glm::vec4 displayColor() const { return display_; }
    // The tint the colour set gives a state.
    glm::vec4 stateColor(ButtonState state) const;
    // The image the tint goes to, or null.
    Image* tintedImage() const;

    // UiSystem use, once per frame: fades toward the state's colour by this much real time. A button
    // that was hidden shows its state's colour at once.
    void showState(ButtonState state, float realSeconds);
    // UiSystem use: the button is hidden (inactive or disabled) this frame.
    void hide() { shown_ = false; }

  private:
    glm::vec4 display_{1.0f};
    glm::vec4 fadeFrom_{1.0f};
    glm::vec4 fadeTo_{1.0f};
    float fadeElapsed_ = 0.0f; // real seconds since the current fade began
    bool shown_ = false;
};
} // namespace deepshaft
