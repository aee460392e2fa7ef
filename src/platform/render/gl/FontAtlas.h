// One glyph atlas for all user-interface text: the printable Latin-1 glyphs of a TrueType font and a few signs
// rasterised once into an 8-bit coverage image, and the layout of a line of text as glyph quads.
// Any string at any size is drawn from the same image with no re-upload.
#pragma once
#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
struct GlyphQuad
{
    glm::vec2 min{0.0f}; // pixels, y down, relative to the pen start on the baseline
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f}; // atlas coordinates 0..1
    glm::vec2 uvMax{0.0f};
};

struct TextLayout
{
    std::vector<GlyphQuad> glyphs;
    float width = 0.0f;   // pixels the pen advanced
    float ascent = 0.0f;  // pixels above the baseline
    float descent = 0.0f; // pixels below the baseline (positive)
};

class FontAtlas
{
  public:
    struct Settings
    {
        float bakeHeight = 56.0f; // pixels: glyphs are rasterised at this size and scaled from it
        int atlasSize = 1024;     // pixels, width and height of the square atlas
    };

    // Packs the glyphs of a TrueType font held in memory; the bytes must outlive the atlas.
    static Result<FontAtlas> bake(const unsigned char* fontData, std::size_t fontSize, Settings settings);
    static Result<FontAtlas> bake(const unsigned char* fontData, std::size_t fontSize)
    {
        return bake(fontData, fontSize, {});
    }

    int size() const { return settings_.atlasSize; }
    const std::vector<unsigned char>& pixels() const { return pixels_; } // size() * size() coverage bytes
    // The next smaller mipmap level of a square coverage image `size` pixels wide: each pixel the rounded
    // mean of the 2 x 2 it stands for. Worked out once on the CPU, where the driver's own mipmap build
    // costs a noticeable part of the start on a software rasteriser.
    static std::vector<unsigned char> halved(const std::vector<unsigned char>& pixels, int size);

    // Lays out one line of UTF-8 text `fontSize` pixels high (top of the tallest glyph to the bottom of
    // the lowest). Characters the atlas lacks show as '?'; no-break and thin spaces as spaces.
    TextLayout layout(const std::string& utf8, float fontSize) const;
    float measureWidth(const std::string& utf8, float fontSize) const { return layout(utf8, fontSize).width; }

  private:
    struct Glyphs; // stb packing data, kept out of this header

    Settings settings_;
    std::vector<unsigned char> pixels_;
    std::shared_ptr<const Glyphs> glyphs_;
};
} // namespace deepshaft
