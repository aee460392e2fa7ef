// Plays a recording back: puts the state that outlives a scene load back as it was before the run's scene
// loaded, then gives the rules each recorded frame's input and frame time, nothing else. After each frame it
// compares the character's state with the recorded check words and keeps the first frame that differs.
//
// Order of calls: restoreBeforeLoad (before the scene's first load), then per
// frame nextFrameSeconds, the engine's frame with inputRouted as its input hook, and frameEnded (also right
// before a scene load, which ends the frame for the recording).
#pragma once
#include "replay/ReplayFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
class ComponentRegistry;
class Engine;
class Scene;
struct OperationInfo;

class ReplayPlayer
{
  public:
    // The controls' calls are found among the classes `registry` knows.
    ReplayPlayer(const ReplayFile& file, const ComponentRegistry& registry);

    void restoreBeforeLoad(Scene& scene, Engine& engine) const;

    bool done() const { return cursor_.done(); }
    // Frames played so far.
    std::uint32_t framesPlayed() const { return cursor_.index(); }
    // The next frame's real time; the look drag of that frame goes to the camera.
    float nextFrameSeconds(Scene& scene);
    void inputRouted(Scene& scene);
    void frameEnded(Scene& scene);

    // The first frame (counted from the scene's load) after which the state differed from the recording.
    std::optional<std::uint32_t> firstDifference() const { return firstDifference_; }
    // Whether the played frames reached the player's first input (the run began).
    bool runStarted() const { return runStarted_; }
    // Real seconds played from the first input on.
    double runSeconds() const { return runSeconds_; }
    // Deepest depth of the run so far, km.
    float deepestKm() const { return deepestKm_; }
    // The frame at whose end the character was found dead, if any.
    std::optional<std::uint32_t> overAt() const { return overAt_; }
    // How the run had ended after the last frame played: by a death, or not at all.
    std::optional<ReplayEnd> endNow() const { return end_; }
    const ReplayFile& file() const { return file_; }

  private:
    struct Control
    {
        std::string className;
        std::string objectName;
        const OperationInfo* operation = nullptr; // none: the build has no such control any more
    };
    void call(Scene& scene, const Control& control) const;

    const ReplayFile& file_;
    std::vector<Control> controls_;
    ReplayCursor cursor_;
    ReplayFrame frame_;
    std::size_t nextCheck_ = 0;
    std::optional<std::uint32_t> firstDifference_;
    bool runStarted_ = false;
    bool frameOpen_ = false;
    double runSeconds_ = 0.0;
    float deepestKm_ = 0.0f;
    std::optional<std::uint32_t> overAt_;
    std::optional<ReplayEnd> end_;
};
} // namespace deepshaft
