// Turns the frame's user-interface items into screen quads for one draw: every shape is one quad
// shaded by a distance function, every glyph of a text one quad sampling the glyph atlas. Items
// keep their order, so later ones paint over earlier ones.
#pragma once
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/FontAtlas.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace deepshaft
{
enum class UiShape
{
    Rect = 0,
    RoundedRect = 1,
    Circle = 2,
    Ring = 3,
    Glyph = 4
};

struct UiQuad
{
    glm::vec4 rect{0.0f}; // min x, min y, max x, max y in screen pixels, origin top-left
    glm::vec4 uv{0.0f};   // atlas rectangle of a glyph
    glm::vec4 color{1.0f};
    glm::vec4 params{0.0f}; // shape, corner radius (pixels), ring thickness (pixels), unused
};

class UiQuadBuilder
{
  public:
    explicit UiQuadBuilder(const FontAtlas& font) : font_(font) {}

    // Where a portrait falls among the quads: it is drawn after the first `quadsBefore` quads.
    struct PortraitBreak
    {
        std::size_t quadsBefore;
        int portrait; // index into RenderFrame::portraits
    };

    // Replaces `out` with the quads of all items. Empty or inverted rectangles and empty texts add none.
    // Portrait items add no quad; their places go to `breaks` when given.
    void build(std::span<const UiItem> items, std::vector<UiQuad>& out,
               std::vector<PortraitBreak>* breaks = nullptr) const;
    void build(const std::vector<UiItem>& items, std::vector<UiQuad>& out,
               std::vector<PortraitBreak>* breaks = nullptr) const
    {
        build(std::span<const UiItem>(items), out, breaks);
    }

  private:
    void addText(const UiItem& item, std::vector<UiQuad>& out) const;

    const FontAtlas& font_;
};
} // namespace deepshaft
