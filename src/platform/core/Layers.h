// Named object layers. An object carries a layer index (0..31); physics rays take a mask of layers.
#pragma once
#include <string>

namespace deepshaft
{
constexpr int kDefaultLayer = 0;

// The layer of a name, or -1 for a name no layer has.
int layerIndex(const std::string& name);
// The name of a layer; empty for an unnamed or out-of-range index.
const std::string& layerName(int index);
} // namespace deepshaft
