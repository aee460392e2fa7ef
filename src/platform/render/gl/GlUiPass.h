// Draws the user-interface layer over the 3D scene, one instanced draw per run of quads of one shape:
// rectangles, rounded rectangles, circles and rings shaded by a distance function, and text from one
// glyph atlas, each shape by a program of its own.
// Depth and culling are off: screen y runs downward, which flips the quads' winding.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadInstances.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/UiQuadBuilder.h"

#include <GLES3/gl3.h>

#include <array>
#include <functional>
#include <vector>

namespace deepshaft
{
class GlUiPass
{
  public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Builds the shader and uploads the atlas, which must outlive the pass.
    Result<void> init(const FontAtlas& font);
    // Draws portrait `index` of the frame between the quads before and after it; may change any GL state.
    using PortraitDrawer = std::function<void(int index)>;

    // Expects blending on; turns depth testing and culling off. Items before `firstItem` are left out (the
    // renderer has folded them into the 3D pass).
    void draw(const RenderFrame& frame, RenderStats& stats, const PortraitDrawer& drawPortrait = {},
              std::size_t firstItem = 0);

  private:
    static constexpr int kShapeCount = static_cast<int>(UiShape::Glyph) + 1; // one program per UiShape
    struct ShapeProgram
    {
        GlProgram program;
        GLint uScreenSize = -1;
    };
    static int shapeOf(const UiQuad& quad);

    const FontAtlas* font_ = nullptr;
    std::array<ShapeProgram, kShapeCount> programs_;
    GlQuadInstances quadBuffer_;
    GLuint atlasTexture_ = 0;
    void drawQuads(const RenderFrame& frame, std::size_t first, std::size_t count, RenderStats& stats);

    std::vector<UiQuad> quads_;
    std::vector<UiQuadBuilder::PortraitBreak> breaks_;
};
} // namespace deepshaft
