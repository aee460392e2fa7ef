/*
 * Runs a game inside a test and moves it on frame by frame. The constructor picks the data folder
 * and scene, then starts the runtime. simulate, simulateGameTime and tap all advance through
 * frame(), which applies the advert hold, while stick only sets the input and needs a later frame.
 */
#include "support/SceneHarness.h"

#include "app/ScriptedInput.h"

#include <cmath>
#include <filesystem>

namespace deepshaft::test
{
namespace
{
std::string scenePathFor(const std::string& scene)
{
    if (scene.empty() || scene.front() == '/')
        return scene;
    return std::string(DEEPSHAFT_TEST_DIR) + "/scenes/" + scene;
}

RuntimeOptions optionsFor(const std::string& scene, const std::string& dataDir, std::uint32_t seed)
{
    RuntimeOptions o;
    o.dataDir = dataDir;
    o.scenePath = scenePathFor(scene);
    o.seed = seed;
    return o;
}
} // namespace

// dataDir_ reads temp_ and runtime_ reads dataDir_, so the members must stay declared in that
// order.
SceneHarness::SceneHarness(const std::string& scene, const std::string& dataDir, std::uint32_t seed)
    : temp_(dataDir.empty() ? std::make_unique<TempDir>() : nullptr),
      dataDir_(dataDir.empty() ? temp_->str() : dataDir), runtime_(optionsFor(scene, dataDir_, seed))
{
    // Tests read texts in the invariant culture whatever the machine's locale is.
    runtime_.scene().setCulture(Culture::invariant());
    started_ = runtime_.start();
}

void SceneHarness::frame(int count, float dt)
{
    runtime_.setCompleteAdvertsEachFrame(!holdAdverts_);
    for (int i = 0; i < count; ++i)
        runtime_.frame(dt);
}

void SceneHarness::simulate(float realSeconds, float dt)
{
    // Rounds because the float quotient may fall just below a whole number, and truncation would
    // then lose a frame.
    frame(static_cast<int>(std::lround(realSeconds / dt)), dt);
}

void SceneHarness::simulateGameTime(float gameSeconds, float dt)
{
    // The small margin keeps rounding in the clock from costing an extra frame; the guard ends the
    // loop if game time stands still.
    const double until = scene().time().clock() + gameSeconds - 1e-6;
    for (int guard = 0; scene().time().clock() < until && guard < 1000000; ++guard)
        frame(1, dt);
}

void SceneHarness::tap(const std::string& name)
{
    ScriptedInput input(runtime_);
    if (!input.tap(name))
        throw std::runtime_error("no widget named " + name);
    frame();
}

void SceneHarness::stick(float h, float v)
{
    ScriptedInput input(runtime_);
    if (!input.stick(h, v))
        throw std::runtime_error("the scene has no Joystick");
}
} // namespace deepshaft::test
