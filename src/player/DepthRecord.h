// How deep the character is, the record the run began with, and the levels it has passed: the scenery each
// level shows and the fog fades between them. Depths are signed kilometres, 0 at the start floor and more
// negative deeper, as the lasting record is.
#pragma once
#include "platform/core/SceneObject.h"

#include "player/DepthRules.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace deepshaft
{
class DepthRecord
{
  public:
    float conversionToKM = 0.0f; // this frame's depth

    // The scenery each row of kLevelRows shows: scene data's `level_1` to `level_13`.
    std::array<std::vector<SceneObject>, kLevelRows.size()> levels;
    SceneObject groundFog;
    std::vector<glm::vec4> fogColorPool; // 15 colours, indices 0 to 14
    int startColorIndex = 0;             // the pool colours of the latest fade
    int endColorIndex = 0;
    std::uint32_t levelFadesStarted = 0; // bit n: the fade of level row n has started in this run
    std::uint32_t fogFadesStarted = 0;   // fades started so far; only the latest one writes the fog

    // The run begins: the record it began with is kept, before the character can go any deeper. A player
    // plays one run, so only the first call counts.
    void startRun(float record)
    {
        if (runStarted_)
            return;
        runStarted_ = true;
        startRecord_ = record;
    }
    bool runStarted() const { return runStarted_; }
    // The record the run began with; only meaningful once the run has started.
    float startRecord() const { return startRecord_; }
    // Whether `record` is deeper than the one the run began with.
    bool beats(float record) const { return runStarted_ && record < startRecord_; }

  private:
    bool runStarted_ = false;
    float startRecord_ = 0.0f;
};
} // namespace deepshaft
