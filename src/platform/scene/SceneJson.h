// Scene data text into a JSON document in one pass, refusing what the loader must never see: values
// nested deeper than kMaxJsonDepth and an object that gives one key twice (the JSON library would keep
// the last quietly). Each refusal names the JSON path that leads to it.
#pragma once
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace deepshaft
{
// The document, or why the text is not scene data: "not valid JSON: ...", "objects[3].name: the key
// 'name' is given twice", "objects[0].children[0]...: values nest deeper than 1024 levels".
Result<nlohmann::json> parseSceneJson(const std::string& text);
} // namespace deepshaft
