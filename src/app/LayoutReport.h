// The `layout` line of scripted runs: every widget a player can see, with its rectangle in window pixels
// from the top-left corner and whether pressing it does something there, plus the screen size. Checks
// read it to prove that every screen fits and that no two controls sit on top of each other.
#pragma once
#include "platform/ui/UiRect.h"

#include <string>
#include <vector>

namespace deepshaft
{
class Scene;

struct LaidOutWidget
{
    std::string name;
    UiRect rect;            // window pixels, origin at the top left: min is the top-left corner
    bool pressable = false; // a button, the joystick or another control that acts on a press at its spot
};

// Visible widgets in draw order: active in the hierarchy and drawing something with a non-zero alpha.
std::vector<LaidOutWidget> visibleLayout(Scene& scene);
// `{"layout": [{"name": ..., "rect": [x, y, w, h], "pressable": ...}, ...], "size": [w, h]}`
std::string layoutReport(Scene& scene);
} // namespace deepshaft
