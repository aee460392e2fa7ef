#include "app/GameRules.h"

#include "player/DepthRules.h"
#include "run/Kinds.h"
#include "run/RunEnd.h"

#include <nlohmann/json.hpp>

namespace deepshaft
{
std::string gameRulesJson()
{
    nlohmann::ordered_json rules;
    rules["startHeight"] = kStartHeight;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRow& row : kLevelRows)
        levels.push_back(
            {{"yBelow", row.yBelow}, {"startColorIndex", row.startColorIndex}, {"endColorIndex", row.endColorIndex}});
    rules["levels"] = levels;
    rules["rosterSize"] = kRosterSize;
    rules["unlockRecordKm"] = kUnlockRecordKm;
    // The words scene data and the tools share: the objects' tags, and what can end a run.
    rules["kinds"] = kKindWords;
    rules["runEnds"] = kRunEndWords;
    return rules.dump(1);
}
} // namespace deepshaft
