#include "platform/ui/Button.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace deepshaft
{
namespace
{
using test::UiTestScene;

void expectColor(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

ColorBlock distinctColors()
{
    ColorBlock c;
    c.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    c.highlightedColor = {0.9f, 0.9f, 0.5f, 1.0f};
    c.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    c.selectedColor = {0.2f, 0.8f, 0.2f, 1.0f};
    c.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    c.colorMultiplier = 1.0f;
    c.fadeDuration = 0.1f;
    return c;
}

class ButtonColors : public testing::Test
{
  protected:
    ButtonColors()
    {
        object = ui.box("Character1", {0.0f, 0.0f}, 200.0f);
        image = &ui.scene.addComponent<Image>(object);
        image->color = {1.0f, 0.5f, 0.25f, 1.0f};
        button = &ui.scene.addComponent<Button>(object);
        button->setColorBlock(distinctColors());
        ui.frame();
    }
    // Frames of 0.05 s of real time: two of them cover a whole fade.
    void frames(int count, const std::vector<PointerInput>& first = {})
    {
        for (int i = 0; i < count; ++i)
            ui.frame(i == 0 ? first : std::vector<PointerInput>{}, 0.05f);
    }

    UiTestScene ui;
    SceneObject object;
    Image* image = nullptr;
    Button* button = nullptr;
    const glm::vec2 centre = UiTestScene::at({0.0f, 0.0f});
};

TEST_F(ButtonColors, ColorSetRoundTripChangesOnlyWhatWasWritten)
{
    // The character menu's way: copy the set, change the normal colour, write it back.
    ColorBlock copy = button->colorBlock();
    EXPECT_EQ(copy, distinctColors());
    copy.normalColor = {200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    button->setColorBlock(copy);

    const ColorBlock read = button->colorBlock();
    EXPECT_EQ(read, copy);
    ColorBlock others = read;
    others.normalColor = distinctColors().normalColor;
    EXPECT_EQ(others, distinctColors());
}

TEST_F(ButtonColors, WrittenColorFadesInOverRealTimeEvenWhenPaused)
{
    expectColor(button->displayColor(), {1.0f, 1.0f, 1.0f, 1.0f});
    ui.scene.time().setTimeScale(0.0f); // the pause menu: game time stands still, fades still run

    ColorBlock grey = button->colorBlock();
    grey.normalColor = {0.6f, 0.6f, 0.6f, 1.0f};
    button->setColorBlock(grey);
    frames(1);
    expectColor(button->displayColor(), {0.8f, 0.8f, 0.8f, 1.0f}); // half way after half the fade time
    frames(1);
    expectColor(button->displayColor(), {0.6f, 0.6f, 0.6f, 1.0f});
    frames(3);
    expectColor(button->displayColor(), {0.6f, 0.6f, 0.6f, 1.0f});

    // The tint reaches the image: drawn as the image's own colour times the tint.
    expectColor(image->tint(), {0.6f, 0.6f, 0.6f, 1.0f});
    std::vector<UiItem> items;
    std::vector<UiPortraitRequest> portraits;
    ui.scene.system<UiSystem>().collectDrawList(1080.0f, items, portraits);
    ASSERT_EQ(items.size(), 1u);
    expectColor(items[0].color, {0.6f, 0.3f, 0.15f, 1.0f});
}

TEST_F(ButtonColors, StateColorsFollowThePointer)
{
    struct Step
    {
        const char* name;
        std::vector<PointerInput> pointers;
        glm::vec4 expected;
    };
    const glm::vec2 away{10.0f, 10.0f};
    const ColorBlock c = distinctColors();
    const Step steps[] = {
        {"MouseOver", {UiTestScene::move(centre, kMousePointerId)}, c.highlightedColor},
        {"Pressed", {UiTestScene::down(centre, kMousePointerId)}, c.pressedColor},
        {"ReleasedStaysSelected", {UiTestScene::up(centre, kMousePointerId)}, c.selectedColor},
        {"PressElsewhereDeselects",
         {UiTestScene::move(away, kMousePointerId), UiTestScene::down(away, kMousePointerId),
          UiTestScene::up(away, kMousePointerId)},
         c.normalColor},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        frames(3, s.pointers);
        expectColor(button->displayColor(), s.expected);
    }
}

TEST_F(ButtonColors, MultiplierAndDisabledState)
{
    ColorBlock c = button->colorBlock();
    c.colorMultiplier = 2.0f;
    c.fadeDuration = 0.0f; // no fade: the new colour shows in the same frame
    button->setColorBlock(c);
    button->interactable = false;
    frames(1);
    expectColor(button->displayColor(), c.disabledColor * 2.0f);
    EXPECT_EQ(ui.scene.system<UiSystem>().buttonState(*button), ButtonState::Disabled);
}

TEST_F(ButtonColors, ShownAgainWithoutFadingFromTheOldState)
{
    frames(3, {UiTestScene::down(centre, 0)});
    expectColor(button->displayColor(), distinctColors().pressedColor);
    // Hidden while pressed, then shown: the release went nowhere, and the button shows its state now
    // (still selected by the press) at once rather than fading from the pressed colour.
    object.setActive(false);
    frames(1, {UiTestScene::up(centre, 0)});
    object.setActive(true);
    frames(1);
    expectColor(button->displayColor(), distinctColors().selectedColor);
}

TEST_F(ButtonColors, TintsTheChosenImage)
{
    SceneObject frame = ui.box("Frame", {0.0f, 0.0f}, 220.0f, object);
    Image& frameImage = ui.scene.addComponent<Image>(frame);
    button->transitionTarget.set(&frameImage);
    frames(3, {UiTestScene::down(centre, 0)});
    expectColor(frameImage.tint(), distinctColors().pressedColor);
    EXPECT_EQ(button->tintedImage(), &frameImage);
}
} // namespace
} // namespace deepshaft
