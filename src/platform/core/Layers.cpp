#include "platform/core/Layers.h"

#include <array>

namespace deepshaft
{
namespace
{
const std::array<std::string, 32>& layerNames()
{
    static const std::array<std::string, 32> names = []
    {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Surface";
        n[9] = "Player";
        return n;
    }();
    return names;
}
} // namespace

int layerIndex(const std::string& name)
{
    const auto& names = layerNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& layerName(int index)
{
    static const std::string none;
    return index >= 0 && index < 32 ? layerNames()[static_cast<std::size_t>(index)] : none;
}
} // namespace deepshaft
