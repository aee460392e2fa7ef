/*
 * Bakes the embedded font into a glyph atlas and checks the bitmap, the text layout measured from
 * it, UTF-8 decoding, rejected input and the halving step for smaller levels. The fixture tests
 * share one atlas, baked before the first of them and deleted after the last, and they only query
 * it, so their order does not matter. The plain tests at the end call the static functions
 * directly and need no shared atlas.
 */
#include "platform/render/gl/FontAtlas.h"

#include "platform/render/gl/EmbeddedFont.h"

#include <gtest/gtest.h>

#include <string>

namespace deepshaft
{
namespace
{
class FontAtlasTest : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // A failed ASSERT returns from this function at once, so atlas_ stays null and the delete
        // at teardown does nothing.
        auto baked = FontAtlas::bake(embedded::dejaVuSans, embedded::dejaVuSansSize);
        ASSERT_TRUE(baked.ok()) << baked.error();
        atlas_ = new FontAtlas(std::move(baked.value()));
    }
    static void TearDownTestSuite() { delete atlas_; }
    static inline FontAtlas* atlas_ = nullptr;
};

TEST_F(FontAtlasTest, BuiltInFontBakesIntoTheAtlas)
{
    EXPECT_GT(embedded::dejaVuSansSize, 100000u);
    // One byte per pixel of a square. The cast comes first so that the product is computed in
    // size_t.
    ASSERT_EQ(atlas_->pixels().size(), static_cast<std::size_t>(atlas_->size()) * atlas_->size());
    std::size_t inked = 0;
    for (unsigned char p : atlas_->pixels())
        inked += p > 0 ? 1 : 0;
    EXPECT_GT(inked, 10000u);
}

TEST_F(FontAtlasTest, LayoutScalesWithTheFontSize)
{
    const TextLayout small = atlas_->layout("Depth: 1.25 km", 20.0f);
    const TextLayout large = atlas_->layout("Depth: 1.25 km", 40.0f);
    // The string has 14 characters, two of them spaces, which leaves 12 quads.
    EXPECT_EQ(small.glyphs.size(), 12u) << "spaces advance but draw nothing";
    EXPECT_NEAR(large.width, 2.0f * small.width, 0.01f);
    EXPECT_NEAR(large.ascent + large.descent, 40.0f, 0.5f) << "font size is the full line height";
    // Glyphs run left to right along the baseline, within the line's height.
    for (std::size_t i = 0; i < large.glyphs.size(); ++i)
    {
        const GlyphQuad& g = large.glyphs[i];
        EXPECT_LT(g.min.x, g.max.x);
        // y grows downward from the baseline, so the top of the line is at -ascent and the bottom
        // at +descent.
        EXPECT_GE(g.min.y, -large.ascent - 1.0f);
        EXPECT_LE(g.max.y, large.descent + 1.0f);
        EXPECT_LE(g.max.x, large.width + 2.0f);
        if (i > 0)
        {
            // Only left edges are compared, so neighbouring quads may still overlap slightly.
            EXPECT_GT(g.min.x, large.glyphs[i - 1].min.x);
        }
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LE(g.uvMax.x, 1.0f);
    }
}

TEST_F(FontAtlasTest, LatinOneDecodesAndUnknownCharactersShowAsQuestionMarks)
{
    const float e = atlas_->measureWidth("e", 30.0f);
    const float eAcute = atlas_->measureWidth("\xC3\xA9", 30.0f); // é
    EXPECT_NEAR(eAcute, e, 0.5f) << "two bytes, one glyph";
    EXPECT_EQ(atlas_->layout("\xC3\xA9", 30.0f).glyphs.size(), 1u);
    const float question = atlas_->measureWidth("?", 30.0f);
    EXPECT_NEAR(atlas_->measureWidth("\xE2\x82\xAC", 30.0f), question, 0.01f) << "the euro sign is not in the atlas";
    // Narrow no-break space, a group separator in some cultures, is drawn as a space.
    EXPECT_NEAR(atlas_->measureWidth("1\xE2\x80\xAF"
                                     "000",
                                     30.0f),
                atlas_->measureWidth("1 000", 30.0f), 0.5f);
}

TEST_F(FontAtlasTest, TheHeartSignIsAGlyphOfItsOwn)
{
    const TextLayout heart = atlas_->layout("\xE2\x99\xA5", 40.0f); // U+2665, the health meter's heart
    ASSERT_EQ(heart.glyphs.size(), 1u);
    const TextLayout question = atlas_->layout("?", 40.0f);
    // Comparing atlas positions rules out the question mark fallback, which would also give
    // exactly one glyph.
    EXPECT_NE(heart.glyphs[0].uvMin, question.glyphs[0].uvMin) << "drawn from its own place in the atlas";
    EXPECT_GT(heart.glyphs[0].max.x - heart.glyphs[0].min.x, 10.0f);
}

TEST_F(FontAtlasTest, BrokenUtf8NeverReadsPastTheText)
{
    // In turn: a lead byte with nothing after it, a three-byte sequence cut after two, bytes that
    // never occur in UTF-8, and a lead byte followed by a plain character.
    for (const std::string& text :
         {std::string("\xC3"), std::string("ab\xE2\x82"), std::string("\xFF\xFE"), std::string("x\xC3(")})
    {
        const TextLayout layout = atlas_->layout(text, 24.0f);
        EXPECT_GT(layout.width, 0.0f);
        EXPECT_LE(layout.glyphs.size(), text.size());
    }
    EXPECT_EQ(atlas_->layout("", 24.0f).width, 0.0f);
    EXPECT_TRUE(atlas_->layout("abc", 0.0f).glyphs.empty());
}

TEST(FontAtlas, RejectsDataThatIsNoFont)
{
    const unsigned char junk[64] = {1, 2, 3};
    EXPECT_FALSE(FontAtlas::bake(junk, sizeof(junk)).ok());
    EXPECT_FALSE(FontAtlas::bake(nullptr, 0).ok());
    FontAtlas::Settings tiny;
    // The font data is valid here, so the failure has to come from the small atlas, and the error
    // text confirms it.
    tiny.atlasSize = 64;
    const auto cramped = FontAtlas::bake(embedded::dejaVuSans, embedded::dejaVuSansSize, tiny);
    ASSERT_FALSE(cramped.ok());
    EXPECT_NE(cramped.error().find("do not fit"), std::string::npos);
}
TEST(FontAtlas, HalvedLevelIsTheRoundedMeanOfEachTwoByTwo)
{
    // 4 x 4 coverage: four blocks of 2 x 2 with known sums, one of them rounding up.
    const std::vector<unsigned char> pixels{0,  0,  255, 255, //
                                            0,  0,  255, 255, //
                                            10, 11, 100, 0,   //
                                            10, 11, 0,   0};
    // The lower left block sums to 42, and 42 / 4 = 10.5 becomes 11; the lower right gives 100 / 4
    // = 25.
    EXPECT_EQ(FontAtlas::halved(pixels, 4), (std::vector<unsigned char>{0, 255, 11, 25}));
    EXPECT_EQ(FontAtlas::halved({200}, 1), (std::vector<unsigned char>{200})) << "a single pixel stays";
    // A side of 4 needs 16 pixels; the result still has the 2 x 2 size of the halved level.
    EXPECT_EQ(FontAtlas::halved({1, 2, 3}, 4), (std::vector<unsigned char>{0, 0, 0, 0})) << "too few pixels: blank";
}
} // namespace
} // namespace deepshaft
