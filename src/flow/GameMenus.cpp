// The two sub-menus of the main menu: the score menu with the record depth, and the character menu
// whose buttons become available with the record depth and mark the selected character.
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "flow/GameManager.h"
#include "player/DepthRules.h"
#include "player/PlayerController.h"

#include <cstddef>

namespace deepshaft
{
namespace
{
const glm::vec4 kUnselectedColor{1.0f, 1.0f, 1.0f, 1.0f};                                // 255, 255, 255, 255
const glm::vec4 kSelectedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f}; // 200, 200, 200, 255
} // namespace

void GameManager::EnterScoreMenu()
{
    // 1. The score menu replaces the main menu.
    scoreMenu.setActive(true);
    mainMenu.setActive(false);

    // 2. The record as the player reads it: a positive depth. It is the value loaded last, not read again.
    if (Text* text = record_scoreText.get())
        text->text = "Depth record: " + formatN2(-recordScore, scene().culture()) + " kilometers";
}

void GameManager::EnterCharacterMenu()
{
    // 1. The latest record and selected character from the save file.
    LoadPlayer();

    // 2. The character menu replaces the main menu.
    characterMenu.setActive(true);
    mainMenu.setActive(false);

    // 3. Character i is available from a record depth of i km on. Buttons are only switched on here; the
    //    first character's button is always available from the scene data.
    const int buttonCount = static_cast<int>(characterSelectionButtons.size());
    for (int i = 1; i < kRosterSize && i < buttonCount; ++i)
        if (recordScore <= -static_cast<float>(i))
            characterSelectionButtons[static_cast<std::size_t>(i)].setActive(true);

    // 4. Selection mark: every button white, then the selected character's button grey. Only the normal
    //    colour changes; a later match wins, and no match leaves every colour as it was.
    const PlayerController* p = player();
    if (p == nullptr)
        return;
    const int rosterCount = static_cast<int>(p->characterList.size());
    for (int k = 0; k < kRosterSize && k < rosterCount; ++k)
    {
        if (newCharID != p->characterList[static_cast<std::size_t>(k)])
            continue;
        for (const SceneObject& buttonObject : characterSelectionButtons)
        {
            Button* button = buttonObject.component<Button>();
            if (button == nullptr)
                continue;
            buttonColor = button->colorBlock();
            buttonColor.normalColor = kUnselectedColor;
            button->setColorBlock(buttonColor);
        }
        if (k < buttonCount)
            if (Button* selected = characterSelectionButtons[static_cast<std::size_t>(k)].component<Button>())
            {
                buttonColor = selected->colorBlock();
                buttonColor.normalColor = kSelectedColor;
                selected->setColorBlock(buttonColor);
            }
    }
}
} // namespace deepshaft
