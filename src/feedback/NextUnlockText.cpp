/*
 * Each frame this asks the unlock rules which row the stored record reaches next, picks that row's
 * name from the comma-separated list and writes the finished line into the Text on the same
 * object.
 */
#include "feedback/NextUnlockText.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

#include "feedback/NameList.h"
#include "player/DepthRules.h"
#include "run/RunFlow.h"

#include <vector>

namespace deepshaft
{
void NextUnlockText::describe(ComponentSchema<NextUnlockText>& schema)
{
    schema.field("names", &NextUnlockText::names);
}

std::string NextUnlockText::lineFor(float recordScore, const std::string& names)
{
    const std::vector<std::string> roster = splitNames(names);
    const int row = nextUnlockRow(recordScore);
    // A row past the list's end also counts as finished: with "Pirate,Santa", row 1 gives Santa
    // and row 2 gives this line.
    if (row < 0 || static_cast<std::size_t>(row) >= roster.size())
        return "Every character unlocked!";
    const auto next = static_cast<std::size_t>(row);
    const int km = static_cast<int>(-kUnlockRecordKm[next]);
    return "Next: " + roster[next] + " at " + std::to_string(km) + " km";
}

void NextUnlockText::onFrame()
{
    const RunFlow* game = RunFlow::registered();
    Text* text = object().component<Text>();
    if (game != nullptr && text != nullptr)
        text->text = lineFor(game->storedRecord(), names);
}
} // namespace deepshaft
