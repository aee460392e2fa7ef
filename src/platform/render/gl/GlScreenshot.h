// Screenshots of the current framebuffer, for looking at the renderer's output in tests and demos.
// Take them after drawing and before swapping the window.
#pragma once
#include "platform/core/Result.h"

#include <string>
#include <vector>

namespace deepshaft
{
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // rows from the top of the image, 4 bytes per pixel

    // Colour of one pixel, origin top-left.
    const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Reads the framebuffer's width x height pixels.
Screenshot captureFramebuffer(int width, int height);
// Writes a capture as a PNG file; the error names the path.
Result<void> writePng(const Screenshot& shot, const std::string& path);
} // namespace deepshaft
