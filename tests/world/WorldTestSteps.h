// Small helpers shared by the world and interface tests: stepping in whole physics steps and the log as text.
#pragma once
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include "support/SceneHarness.h"

#include <string>

namespace deepshaft::test
{
// Runs frames of exactly one physics step of game time each, whatever time scale is in force. A frame
// never leaves a whole step behind, so each of these frames runs exactly one step.
inline void physicsSteps(SceneHarness& h, int steps)
{
    for (int i = 0; i < steps; ++i)
        h.frame(1, kPhysicsStep / h.scene().time().timeScale());
}

// The engine log, one line per line, for failure messages.
inline std::string logText(SceneHarness& h)
{
    std::string text;
    for (const LogLine& line : h.log().lines())
        text += formatLogLine(line) + "\n";
    return text;
}
} // namespace deepshaft::test
