// Two-dimensional gradient noise for organic wobble such as the camera shake.
#pragma once

namespace deepshaft
{
// Classic Perlin gradient noise, mapped to 0..1 and centred on 0.5 (exactly 0.5 on whole-number
// coordinates). Smooth in both coordinates and the same for the same input on every run and platform.
// Repeats every 256 units; a non-finite coordinate gives 0.5.
float perlinNoise(float x, float y);
} // namespace deepshaft
