// The user-interface font (DejaVu Sans), built into the program by cmake/EmbedFile.cmake.
#pragma once
#include <cstddef>

namespace deepshaft::embedded
{
extern const unsigned char dejaVuSans[];
extern const std::size_t dejaVuSansSize;
} // namespace deepshaft::embedded
