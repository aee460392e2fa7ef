/*
 * Turns the frame's interface items into quads and draws them in painter's order, with portraits
 * slotted in between. Setup builds one program per shape and uploads the glyph atlas; it has to
 * succeed before the first draw, which reads the font pointer kept there. Each frame's quads are
 * uploaded once, then drawn as ranges split at portraits and, within a range, at changes of shape.
 */
#include "platform/render/gl/GlUiPass.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace deepshaft
{

GlUiPass::~GlUiPass()
{
    // GL ignores texture name 0, so a pass whose init() stopped at a shader error can still be
    // destroyed.
    glDeleteTextures(1, &atlasTexture_);
}

Result<void> GlUiPass::init(const FontAtlas& font)
{
    font_ = &font;
    for (int shape = 0; shape < kShapeCount; ++shape)
    {
        auto program = GlProgram::build("ui", "ui.vert.glsl", "ui.frag.glsl", {{"SHAPE", shape}});
        if (!program)
            return Error{program.error()};
        ShapeProgram& p = programs_[static_cast<std::size_t>(shape)];
        p.program = std::move(program.value());
        p.uScreenSize = p.program.uniform("uScreenSize");
        // glUniform1i writes to the program in use. The sampler's unit stays stored in the
        // program, so setting it once is enough while drawQuads() binds the atlas to unit 0.
        p.program.use();
        glUniform1i(p.program.uniform("uAtlas"), 0);
    }

    // The atlas: one 8-bit channel of glyph coverage, mipmapped for small text. The two smaller levels are
    // made here once (the packing padding keeps them clean).
    constexpr int kSmallerLevels = 2;
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are tightly packed single bytes; the default alignment of 4 would misread widths not
    // divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned char> level = font.pixels();
    int size = font.size();
    for (int n = 0; n <= kSmallerLevels; ++n)
    {
        glTexImage2D(GL_TEXTURE_2D, n, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
        level = FontAtlas::halved(level, size);
        size = std::max(size / 2, 1);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without this limit the mipmapped filter would expect levels down to 1x1 and treat the
    // texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallerLevels);
    glBindTexture(GL_TEXTURE_2D, 0);

    static_assert(sizeof(UiQuad) == 4 * sizeof(glm::vec4), "rect, uv, colour and params, in that order");
    quadBuffer_.init({0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}, 4); // the strip's corners
    return {};
}

void GlUiPass::draw(const RenderFrame& frame, RenderStats& stats, const PortraitDrawer& drawPortrait,
                    std::size_t firstItem)
{
    const std::span<const UiItem> items(frame.ui);
    UiQuadBuilder(*font_).build(items.subspan(std::min(firstItem, items.size())), quads_, &breaks_);
    // A portrait without any quads around it still has to be drawn.
    if (quads_.empty() && breaks_.empty())
        return;

    quadBuffer_.upload(quads_.data(), quads_.size(), sizeof(UiQuad));

    // The quads up to each portrait, the portrait, and so on: one draw when there is none.
    std::size_t drawn = 0;
    for (const UiQuadBuilder::PortraitBreak& b : breaks_)
    {
        // With 12 quads and a break at 5, quads 0 to 4 are drawn, then the portrait, then 5 to 11.
        // A second break at 5 gives a count of 0.
        drawQuads(frame, drawn, b.quadsBefore - drawn, stats);
        drawn = b.quadsBefore;
        if (drawPortrait)
            drawPortrait(b.portrait);
    }
    drawQuads(frame, drawn, quads_.size() - drawn, stats);
    stats.uiQuads += static_cast<int>(quads_.size());
}

void GlUiPass::drawQuads(const RenderFrame& frame, std::size_t first, std::size_t count, RenderStats& stats)
{
    if (count == 0)
        return;
    // Set again for every range, because the portrait drawn before it may have changed this state.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    const glm::vec2 screen(static_cast<float>(std::max(frame.width, 1)), static_cast<float>(std::max(frame.height, 1)));
    // Runs of quads of one shape, in order (later quads cover earlier ones), each with its shape's program.
    const std::size_t end = first + count;
    for (std::size_t run = first; run < end;)
    {
        const int shape = shapeOf(quads_[run]);
        std::size_t next = run + 1;
        // Only neighbours are merged: shapes 0, 0, 2, 0 take three draws, since joining the last
        // to the first two would change what covers what.
        while (next < end && shapeOf(quads_[next]) == shape)
            ++next;
        const ShapeProgram& p = programs_[static_cast<std::size_t>(shape)];
        p.program.use();
        glUniform2f(p.uScreenSize, screen.x, screen.y);
        quadBuffer_.draw(run, next - run);
        ++stats.drawCalls;
        run = next;
    }
}

int GlUiPass::shapeOf(const UiQuad& quad)
{
    // The shape travels as a float: adding 0.5 rounds it, so 1.9999 gives 2, and the clamp keeps
    // the index inside programs_.
    return std::clamp(static_cast<int>(quad.params.x + 0.5f), 0, kShapeCount - 1);
}
} // namespace deepshaft
