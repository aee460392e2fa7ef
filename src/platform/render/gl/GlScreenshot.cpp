#include "platform/render/gl/GlScreenshot.h"

#include "platform/core/WriteAll.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    if (shot.width <= 0 || shot.height <= 0 ||
        shot.rgba.size() != static_cast<std::size_t>(shot.width) * shot.height * 4)
        return Error{"screenshot " + path + ": no pixels to write"};

    // 1. The PNG in memory first, so every byte that reaches the file is checked below.
    std::vector<unsigned char> png;
    const auto collect = [](void* context, void* data, int size)
    {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    stbi_flip_vertically_on_write(0);
    if (stbi_write_png_to_func(collect, &png, shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4) == 0 ||
        png.empty())
        return Error{"screenshot " + path + ": could not encode the picture"};

    // 2. Written in place at the path given, never as another file renamed over it, so whatever the path
    // names (a file, a device) stays what it is. A short or failed write, or a failed close (a full
    // disk), is an error.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{"screenshot " + path + ": cannot open the file: " + std::strerror(errno)};
    if (const int code = writeAll(fd, png); code != 0)
    {
        ::close(fd);
        return Error{"screenshot " + path + ": cannot write the file: " + std::strerror(code)};
    }
    if (::close(fd) != 0)
        return Error{"screenshot " + path + ": cannot write the file: " + std::strerror(errno)};
    return {};
}
} // namespace deepshaft
