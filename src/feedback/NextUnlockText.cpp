#include "feedback/NextUnlockText.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

#include "run/RunFlow.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace deepshaft
{
void NextUnlockText::describe(ComponentSchema<NextUnlockText>& schema)
{
    schema.field("names", &NextUnlockText::names);
}

std::string NextUnlockText::lineFor(float recordScore, const std::string& names)
{
    std::vector<std::string> roster;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ',');)
        roster.push_back(name);
    // The character of k km unlocks once the record depth reaches k, so the next one is the first k above it.
    const float depth = std::isfinite(recordScore) ? std::max(0.0f, -recordScore) : 0.0f;
    const double next = std::floor(static_cast<double>(depth)) + 1.0;
    if (roster.empty() || next > static_cast<double>(roster.size()))
        return "Every character unlocked!";
    const auto k = static_cast<std::size_t>(next);
    return "Next: " + roster[k - 1] + " at " + std::to_string(k) + " km";
}

void NextUnlockText::onFrame()
{
    const RunFlow* game = RunFlow::registered();
    Text* text = object().component<Text>();
    if (game != nullptr && text != nullptr)
        text->text = lineFor(game->storedRecord(), names);
}
} // namespace deepshaft
