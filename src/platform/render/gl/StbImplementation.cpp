// The one place the stb single-file libraries are compiled (glyph packing and rasterising, PNG
// writing). Built with warnings off: the code is third-party.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
