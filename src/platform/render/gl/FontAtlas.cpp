// Glyph atlas: stbtt_PackFontRanges for ASCII and Latin-1, then per-line layout with kerning.
#include "platform/render/gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace deepshaft
{
namespace
{
constexpr int kFirstAscii = 32, kAsciiCount = 95;    // space .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96; // no-break space .. 'ÿ'
// A few signs the interface draws as text: the health meter's heart.
constexpr int kSymbols[] = {0x2665};
constexpr int kSymbolCount = static_cast<int>(sizeof kSymbols / sizeof kSymbols[0]);

// Next code point of a UTF-8 string; a broken sequence yields '?' and moves one byte on.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size())
    {
        ++i;
        return '?';
    }
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
    {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
        {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}
std::uint32_t readU32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// stb_truetype trusts the font completely, so check first that it is a single TrueType font whose
// table directory and tables all lie within the bytes given.
bool tablesFit(const unsigned char* data, std::size_t size)
{
    if (size < 12)
        return false;
    const std::uint32_t tag = readU32(data);
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */)
        return false;
    const std::size_t tables = (std::size_t(data[4]) << 8) | data[5];
    if (tables == 0 || 12 + tables * 16 > size)
        return false;
    for (std::size_t t = 0; t < tables; ++t)
    {
        const unsigned char* entry = data + 12 + t * 16;
        const std::uint64_t offset = readU32(entry + 8), length = readU32(entry + 12);
        if (offset + length > size)
            return false;
    }
    return true;
}
} // namespace

struct FontAtlas::Glyphs
{
    stbtt_fontinfo info{};
    stbtt_packedchar ascii[kAsciiCount]{};
    stbtt_packedchar latin1[kLatin1Count]{};
    stbtt_packedchar symbols[kSymbolCount]{};
    float bakeScale = 1.0f;   // font units to bake pixels
    float bakeAscent = 0.0f;  // bake pixels
    float bakeDescent = 0.0f; // bake pixels, positive

    // The packed glyph of a code point, or none when the atlas does not hold it.
    const stbtt_packedchar* find(std::uint32_t cp) const
    {
        if (cp == 0x2007 || cp == 0x2009 || cp == 0x202F)
            cp = ' '; // figure, thin and narrow no-break spaces, used as group separators
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount)
            return &ascii[cp - kFirstAscii];
        if (cp >= kFirstLatin1 && cp < kFirstLatin1 + kLatin1Count)
            return &latin1[cp - kFirstLatin1];
        for (int i = 0; i < kSymbolCount; ++i)
            if (cp == static_cast<std::uint32_t>(kSymbols[i]))
                return &symbols[i];
        return nullptr;
    }
};

Result<FontAtlas> FontAtlas::bake(const unsigned char* fontData, std::size_t fontSize, Settings settings)
{
    if (fontData == nullptr || fontSize < 12 || settings.atlasSize < 64 || !(settings.bakeHeight > 0.0f))
        return Error{"font atlas: no font data or bad atlas settings"};
    if (!tablesFit(fontData, fontSize))
        return Error{"font atlas: the font data is not a TrueType font"};
    auto glyphs = std::make_shared<Glyphs>();
    if (stbtt_InitFont(&glyphs->info, fontData, stbtt_GetFontOffsetForIndex(fontData, 0)) == 0)
        return Error{"font atlas: the font data is not a TrueType font"};

    FontAtlas atlas;
    atlas.settings_ = settings;
    atlas.pixels_.assign(static_cast<std::size_t>(settings.atlasSize) * static_cast<std::size_t>(settings.atlasSize),
                         0);

    // Pack the ranges with four pixels of padding, so filtering the smaller mipmap levels never bleeds
    // one glyph into its neighbour.
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, atlas.pixels_.data(), settings.atlasSize, settings.atlasSize, 0, 4, nullptr) == 0)
        return Error{"font atlas: could not start packing"};
    int symbols[kSymbolCount];
    std::copy(std::begin(kSymbols), std::end(kSymbols), symbols);
    stbtt_pack_range ranges[3] = {};
    ranges[0] = {settings.bakeHeight, kFirstAscii, nullptr, kAsciiCount, glyphs->ascii, 0, 0};
    ranges[1] = {settings.bakeHeight, kFirstLatin1, nullptr, kLatin1Count, glyphs->latin1, 0, 0};
    ranges[2] = {settings.bakeHeight, 0, symbols, kSymbolCount, glyphs->symbols, 0, 0};
    const int packed = stbtt_PackFontRanges(&pack, fontData, 0, ranges, 3);
    stbtt_PackEnd(&pack);
    if (packed == 0)
        return Error{"font atlas: the glyphs do not fit in the atlas"};

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&glyphs->info, &ascent, &descent, &lineGap);
    glyphs->bakeScale = stbtt_ScaleForPixelHeight(&glyphs->info, settings.bakeHeight);
    glyphs->bakeAscent = static_cast<float>(ascent) * glyphs->bakeScale;
    glyphs->bakeDescent = static_cast<float>(-descent) * glyphs->bakeScale;
    atlas.glyphs_ = std::move(glyphs);
    return atlas;
}

std::vector<unsigned char> FontAtlas::halved(const std::vector<unsigned char>& pixels, int size)
{
    const int half = std::max(size / 2, 1);
    std::vector<unsigned char> out(static_cast<std::size_t>(half) * static_cast<std::size_t>(half), 0);
    if (size <= 0 || pixels.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        return out;
    auto at = [&](int x, int y)
    {
        x = std::min(x, size - 1);
        y = std::min(y, size - 1);
        return static_cast<int>(
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)]);
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
        {
            const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(half) + static_cast<std::size_t>(x)] =
                static_cast<unsigned char>((sum + 2) / 4);
        }
    return out;
}

TextLayout FontAtlas::layout(const std::string& utf8, float fontSize) const
{
    TextLayout out;
    if (glyphs_ == nullptr || !(fontSize > 0.0f))
        return out;
    const float k = fontSize / settings_.bakeHeight;
    out.ascent = glyphs_->bakeAscent * k;
    out.descent = glyphs_->bakeDescent * k;

    // Pen position in bake pixels; quads are scaled to the asked size at the end.
    float penX = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();)
    {
        std::uint32_t cp = nextCodePoint(utf8, i);
        const stbtt_packedchar* glyph = glyphs_->find(cp);
        if (glyph == nullptr)
        {
            cp = '?';
            glyph = glyphs_->find(cp);
        }
        if (previous != 0)
            penX += static_cast<float>(stbtt_GetCodepointKernAdvance(&glyphs_->info, static_cast<int>(previous),
                                                                     static_cast<int>(cp))) *
                    glyphs_->bakeScale;
        previous = cp;

        const float inv = 1.0f / static_cast<float>(settings_.atlasSize);
        if (glyph->x1 > glyph->x0) // spaces have no pixels
        {
            GlyphQuad q;
            q.min = glm::vec2(penX + glyph->xoff, glyph->yoff) * k;
            q.max = glm::vec2(penX + glyph->xoff2, glyph->yoff2) * k;
            q.uvMin = glm::vec2(glyph->x0, glyph->y0) * inv;
            q.uvMax = glm::vec2(glyph->x1, glyph->y1) * inv;
            out.glyphs.push_back(q);
        }
        penX += glyph->xadvance;
    }
    out.width = penX * k;
    return out;
}
} // namespace deepshaft
