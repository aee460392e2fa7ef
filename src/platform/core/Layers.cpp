/*
 * Maps layer slots to names by searching a fixed array, where an empty string marks an unnamed
 * slot. setName() refuses empty and duplicate names, so a name leads back to one slot.
 */
#include "platform/core/Layers.h"

namespace deepshaft
{
LayerTable::LayerTable()
{
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    names_[8] = "Surface";
    names_[9] = "Player";
}

int LayerTable::index(const std::string& name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (!names_[i].empty() && names_[i] == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::name(int index) const
{
    static const std::string none;
    return index >= 0 && index < kLayerSlots ? names_[static_cast<std::size_t>(index)] : none;
}

bool LayerTable::setName(int index, const std::string& name)
{
    if (index < 0 || index >= kLayerSlots || name.empty())
        return false;
    // A slot may be given the name it already has: "UI" for slot 5 passes, for slot 6 it fails.
    const int holder = this->index(name);
    if (holder >= 0 && holder != index)
        return false;
    names_[static_cast<std::size_t>(index)] = name;
    return true;
}
} // namespace deepshaft
