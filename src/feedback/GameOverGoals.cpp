/*
 * Refills the game-over panel each frame while the game is over, from the record score the player
 * holds. goalFor() turns that score into a row, a distance and a progress, goalLine() turns those
 * into words, and fill() spreads them over the widgets, skipping whichever is not set. The first
 * two are static and need no scene, so they can be called with plain values.
 */
#include "feedback/GameOverGoals.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Portrait.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "feedback/NameList.h"
#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
void GameOverGoals::describe(ComponentSchema<GameOverGoals>& schema)
{
    schema.field("recordText", &GameOverGoals::recordText)
        .field("newRecord", &GameOverGoals::newRecord)
        .field("nextText", &GameOverGoals::nextText)
        .field("progressBar", &GameOverGoals::progressBar)
        .field("portrait", &GameOverGoals::portrait)
        .field("models", &GameOverGoals::models)
        .field("names", &GameOverGoals::names)
        .field("nextGroup", &GameOverGoals::nextGroup);
}

NextCharacterGoal GameOverGoals::goalFor(float recordScore)
{
    NextCharacterGoal goal;
    goal.row = nextUnlockRow(recordScore);
    // The struct's defaults already describe the state with everything open: row -1, nothing to go
    // and full progress.
    if (goal.row < 0)
        return goal;
    // The table's entries are negated to compare with the depth. The first row has no unlock
    // before it, so its way is measured from 0.
    const float target = -kUnlockRecordKm[static_cast<std::size_t>(goal.row)];
    const float before = goal.row == 0 ? 0.0f : -kUnlockRecordKm[static_cast<std::size_t>(goal.row - 1)];
    // With 0.6512 km left, the rounding below takes 65.12 up to 66 and gives 0.66. The small
    // amount subtracted first keeps float noise such as 65.0001 from becoming 66.
    const float depth = recordDepthKm(recordScore);
    // Rounded up to the hundredth the text shows, so a hair short never reads "0.00 km to".
    goal.kmToGo = std::max(0.01f, std::ceil((target - depth) * 100.0f - 1e-3f) / 100.0f);
    // With unlocks at 1 and 2 km, a record of 1.25 km gives 0.25.
    goal.progress = std::clamp((depth - before) / (target - before), 0.0f, 1.0f);
    return goal;
}

std::string GameOverGoals::goalLine(const NextCharacterGoal& goal, const std::vector<std::string>& names,
                                    const Culture& culture)
{
    if (goal.row < 0)
        return "Every character unlocked";
    // A list of names shorter than the rows falls back to general wording instead of reading past
    // its end.
    const auto row = static_cast<std::size_t>(goal.row);
    const std::string name = row < names.size() ? names[row] : "the next character";
    return formatN2(goal.kmToGo, culture) + " km to " + name;
}

void GameOverGoals::onFrame()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    if (game == nullptr || player == nullptr)
        return;
    // Written each frame of the game over: the record may still move in the frames the rules let it.
    if (!game->GameOver())
        return;
    // Must be set before fill(), which reads it to show or hide the new-record object.
    setRecord_ = player->depth.beats(player->recordScore);
    fill(player->recordScore);
}

void GameOverGoals::fill(float recordScore)
{
    const Culture& culture = scene().culture();
    if (Text* text = recordText.get())
        text->text = "Record: " + formatN2(recordDepthKm(recordScore), culture) + " km";
    if (newRecord)
        newRecord.setActive(setRecord_);

    const NextCharacterGoal goal = goalFor(recordScore);
    if (Text* text = nextText.get())
        text->text = goalLine(goal, splitNames(names), culture);
    // Maps the progress onto the slider's own range: 0.25 on a bar from 0 to 100 sets 25.
    if (Slider* bar = progressBar.get())
        bar->setValue(bar->minValue + goal.progress * (bar->maxValue - bar->minValue));
    if (Portrait* picture = portrait.get())
    {
        // A row of -1 would become a huge index when cast, so it is raised to 0 first; the test on
        // goal.row still picks the empty object.
        const auto row = static_cast<std::size_t>(std::max(goal.row, 0));
        picture->model = goal.row >= 0 && row < models.size() ? models[row] : SceneObject();
    }
    if (nextGroup)
        nextGroup.setActive(goal.row >= 0);
}
} // namespace deepshaft
