#include "platform/render/gl/GlScreenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>

namespace deepshaft
{
Screenshot captureFramebuffer(int width, int height)
{
    Screenshot shot;
    if (width <= 0 || height <= 0)
        return shot;
    shot.width = width;
    shot.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom of the screen; images start at the top.
    shot.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    // The picture is what the screen shows: opaque, whatever alpha blending left in the buffer.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4)
        shot.rgba[i] = 255;
    return shot;
}

Result<void> writePng(const Screenshot& shot, const std::string& path)
{
    if (shot.width <= 0 || shot.height <= 0 || shot.rgba.size() != static_cast<std::size_t>(shot.width) * shot.height * 4)
        return Error{"screenshot " + path + ": no pixels to write"};
    stbi_flip_vertically_on_write(0);
    if (stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4) == 0)
        return Error{"screenshot " + path + ": could not write the file"};
    return {};
}
} // namespace deepshaft
