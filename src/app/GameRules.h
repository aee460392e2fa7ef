// The numbers of the game's rules that the scene's layout depends on, as one JSON document: the start
// height, the level rows (heights and fog colour indices), the roster size and the unlock depths.
// `deepshaft-headless --print-rules` prints it; tools/game_rules.json is its committed copy, which the
// scene generator reads and a test keeps equal to this.
#pragma once
#include <string>

namespace deepshaft
{
std::string gameRulesJson();
} // namespace deepshaft
