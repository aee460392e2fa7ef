// Named object layers. An object carries a layer index (0..31); physics rays take a mask of layers.
// Scene data may name layers (its "layers" block); a scene that names none has the table below.
#pragma once
#include <array>
#include <string>

namespace deepshaft
{
constexpr int kDefaultLayer = 0;
constexpr int kLayerSlots = 32;

class LayerTable
{
  public:
    // Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5, Surface 8, Player 9.
    LayerTable();

    // The layer of a name, or -1 for a name no layer has.
    int index(const std::string& name) const;
    // The name of a layer; empty for an unnamed or out-of-range index.
    const std::string& name(int index) const;
    // Names a layer (0..31), replacing its earlier name. False for an index out of range, an empty name or
    // a name another layer already has.
    bool setName(int index, const std::string& name);

  private:
    std::array<std::string, kLayerSlots> names_;
};
} // namespace deepshaft
