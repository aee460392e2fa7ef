// The character's health and its three resource meters: the values, their drain rates and charging flags,
// the sliders that show them, the charging banners, and the pads' looks and charging sound. Meter m (0 to 2)
// is pad m + 1 and the scene data's `resource{m + 1}` fields.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

#include <array>
#include <vector>

namespace deepshaft
{
class Slider;

struct Meters
{
    static constexpr int kCount = 3;
    static constexpr float kFull = 100.0f;
    static constexpr float kEmpty = 0.0f;

    float health = kFull;
    std::array<float, kCount> level{kFull, kFull, kFull}; // resource1 to resource3
    std::array<float, kCount> rate{};                     // per second of game time (from scene data)
    float generalIncreaseRate = 0.0f;                     // per second on a charging pad (from scene data)
    std::array<bool, kCount> gain{};                      // the meter is charging
    Ref<Slider> healthBar;
    std::array<Ref<Slider>, kCount> bars;
    std::array<SceneObject, kCount> chargeBanners; // "Charging" banner of each pad
    SoundClip soundClipFX;
    bool soundFXplayed = false;
    std::vector<Material> newMaterials; // pad looks while charging (at least four)
    std::vector<Material> oldMaterials; // pad looks at rest (at least four)
    std::vector<Material> mats;         // the array last written to a pad

    // The first empty meter, 1 to 3; 0 while none is.
    int firstEmpty() const
    {
        for (int m = 0; m < kCount; ++m)
            if (level[m] <= kEmpty)
                return m + 1;
        return 0;
    }
};
} // namespace deepshaft
