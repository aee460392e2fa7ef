// The character roster: the twelve selection operations of the character menu, which show one model,
// hide the others and reset the selection buttons' colours.
#include "platform/ui/Button.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <cstddef>

namespace deepshaft
{
namespace
{
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void PlayerController::SelectCharacter1()
{
    selectCharacter(0);
}
void PlayerController::SelectCharacter2()
{
    selectCharacter(1);
}
void PlayerController::SelectCharacter3()
{
    selectCharacter(2);
}
void PlayerController::SelectCharacter4()
{
    selectCharacter(3);
}
void PlayerController::SelectCharacter5()
{
    selectCharacter(4);
}
void PlayerController::SelectCharacter6()
{
    selectCharacter(5);
}
void PlayerController::SelectCharacter7()
{
    selectCharacter(6);
}
void PlayerController::SelectCharacter8()
{
    selectCharacter(7);
}
void PlayerController::SelectCharacter9()
{
    selectCharacter(8);
}
void PlayerController::SelectCharacter10()
{
    selectCharacter(9);
}
void PlayerController::SelectCharacter11()
{
    selectCharacter(10);
}
void PlayerController::SelectCharacter12()
{
    selectCharacter(11);
}

void PlayerController::selectCharacter(int rosterIndex)
{
    // 1. Hide every roster model; holder children the roster does not list keep their state.
    const SceneObject holder = characterHolder();
    for (int index : characterList)
        holder.child(index).setActive(false);

    // 2. Every selection button goes back to a white normal colour, the chosen one too; the menu greys
    // the current character's button again only when it next opens.
    if (RunFlow* game = RunFlow::registered())
        for (const SceneObject& buttonObject : game->characterButtons())
            if (Button* button = buttonObject.component<Button>())
            {
                buttonColor = button->colorBlock();
                buttonColor.normalColor = kWhite;
                button->setColorBlock(buttonColor);
            }

    // 3-4. Show the chosen model and remember its holder index. A roster too short for this button
    // (scene data) leaves the choice as it was.
    if (rosterIndex < 0 || static_cast<std::size_t>(rosterIndex) >= characterList.size())
        return;
    const int childIndex = characterList[static_cast<std::size_t>(rosterIndex)];
    holder.child(childIndex).setActive(true);
    newCharID = childIndex;
}
} // namespace deepshaft
