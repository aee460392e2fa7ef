// What the GL renderer did in its last frame; the render benchmark prints these.
#pragma once

namespace deepshaft
{
struct RenderStats
{
    int drawCalls = 0;    // glDraw* calls issued
    int meshesDrawn = 0;  // mesh instances that passed the visibility test
    int meshesCulled = 0; // mesh instances outside the view, not sent to the GPU
    int outlines = 0;     // outline hulls drawn
    int particles = 0;    // particle sprites drawn
    int uiQuads = 0;      // user-interface shapes and glyphs drawn
};
} // namespace deepshaft
