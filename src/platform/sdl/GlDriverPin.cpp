/*
 * Walks the shared objects loaded in the process, picks those whose file name looks like a GL
 * library, and reopens each with flags that pin it, so it has to run while the driver is loaded.
 */
#include "platform/sdl/GlDriverPin.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
bool isGlLibrary(const char* path)
{
    // Only the part after the last slash is compared: /usr/lib/libEGL.so.1 is tested as
    // libEGL.so.1.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    for (const char* front : {"libGLESv2.", "libGLES", "libEGL", "libGL.", "libGLX", "libGLdispatch.", "libglapi."})
        if (std::strncmp(name, front, std::strlen(front)) == 0)
            return true;
    return std::strstr(name, "_dri.so") != nullptr;
}
} // namespace

int keepGlDriverLoaded()
{
    // Paths are copied here so that dlopen runs after the walk, not inside its callback.
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' && isGlLibrary(info->dlpi_name))
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            // Zero continues the walk; another value would end it.
            return 0;
        },
        &found);
    int kept = 0;
    for (const std::string& path : found)
    {
        // Already loaded: this only marks it, and the extra reference it takes is never given back.
        if (dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr)
            ++kept;
    }
    return kept;
}
} // namespace deepshaft
