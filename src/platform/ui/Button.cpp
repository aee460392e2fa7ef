#include "platform/ui/Button.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <iterator>

namespace deepshaft
{
void Button::describe(ComponentSchema<Button>& schema)
{
    schema.field("colors", &Button::colors);
    schema.field("interactable", &Button::interactable);
    schema.field("onClick", &Button::onClick);
    schema.field("transitionTarget", &Button::transitionTarget);
}

void Button::onAttach()
{
    // All three colours start equal, so displayColor gives a settled colour before the first
    // showState.
    display_ = fadeFrom_ = fadeTo_ = stateColor(isInteractable() ? ButtonState::Normal : ButtonState::Disabled);
    scene().system<UiSystem>().addButton(this);
}

void Button::onDetach()
{
    scene().system<UiSystem>().removeButton(this);
}

glm::vec4 Button::stateColor(ButtonState state) const
{
    // Each state's colour in the block, in the order of the states.
    static constexpr glm::vec4 ColorBlock::*kColorOf[] = {&ColorBlock::normalColor, &ColorBlock::highlightedColor,
                                                          &ColorBlock::pressedColor, &ColorBlock::selectedColor,
                                                          &ColorBlock::disabledColor};
    const auto index = static_cast<std::size_t>(state);
    const glm::vec4 c = index < std::size(kColorOf) ? colors.*kColorOf[index] : colors.normalColor;
    return c * colors.colorMultiplier;
}

Image* Button::tintedImage() const
{
    if (transitionTarget)
        return transitionTarget.get();
    SceneObject own = object();
    return own ? own.component<Image>() : nullptr;
}

void Button::showState(ButtonState state, float realSeconds)
{
    const glm::vec4 target = stateColor(state);
    if (!shown_)
    {
        // Coming into view: no fade from whatever it showed when it was hidden.
        shown_ = true;
        display_ = fadeFrom_ = fadeTo_ = target;
        fadeElapsed_ = 0.0f;
    }
    else
    {
        // A new target (state change or a new colour set) starts a fade from the colour shown now.
        if (target != fadeTo_)
        {
            fadeFrom_ = display_;
            fadeTo_ = target;
            fadeElapsed_ = 0.0f;
        }
        // Negative time counts as zero, so a fade never runs backwards.
        fadeElapsed_ += std::max(realSeconds, 0.0f);
        // A duration of zero or less jumps to the target without dividing by it. With 0.1 s, 0.025
        // s elapsed gives t = 0.25.
        const float t = colors.fadeDuration > 0.0f ? std::min(fadeElapsed_ / colors.fadeDuration, 1.0f) : 1.0f;
        display_ = glm::mix(fadeFrom_, fadeTo_, t);
    }
    if (Image* image = tintedImage())
        image->setTint(display_);
}
} // namespace deepshaft
