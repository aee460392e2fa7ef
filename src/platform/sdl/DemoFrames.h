// Sample frames for looking at the renderer without the game: the render demo, the render
// benchmark and the windowed tests draw these.
#pragma once
#include "platform/render/RenderFrame.h"

namespace deepshaft
{
// A slice of the shaft: platforms at several depths, a capsule character on the top one with an
// outlined platform ahead, a red marker on the character's right (+x), sparks, fog, the depth
// label "Depth: 1.25 km", the joystick ring and the jump button. `seconds` turns the sparks.
RenderFrame makeDemoFrame(int width, int height, float seconds);
// The demo frame with `meshCount` platforms and props spread through the shaft, for timing.
RenderFrame makeBenchFrame(int width, int height, int meshCount);
} // namespace deepshaft
