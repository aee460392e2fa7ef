#include "app/HouseAdvertOverlay.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
UiItem text(const std::string& words, glm::vec2 min, glm::vec2 max, float size, glm::vec4 color)
{
    UiItem i = uiItem(UiItemKind::Text, min, max, color);
    i.text = words;
    i.fontSize = size;
    return i;
}
} // namespace

void HouseAdvertOverlay::present(const std::string& adUnitId)
{
    shown_ = true;
    unitId_ = adUnitId;
}

void HouseAdvertOverlay::filter(std::vector<PointerInput>& pointers)
{
    std::vector<PointerInput> kept;
    kept.reserve(pointers.size());
    for (const PointerInput& p : pointers)
    {
        // Looked up first because both branches below need it. Example: pointer 0 goes down while
        // the advert shows and enters held_, its moves are dropped, and its release erases it and
        // clears shown_; a new press later in the same list then reaches the game.
        const auto held = std::find(held_.begin(), held_.end(), p.pointerId);
        // 1. A press while the advert shows is the advert's.
        if (p.phase == PointerPhase::Down && shown_)
        {
            // An id is stored once even if its press is repeated, so the single erase at release
            // removes it fully.
            if (held == held_.end())
                held_.push_back(p.pointerId);
            continue;
        }
        // 2. Moves and the release of a press on the advert stay with it; the release closes it.
        if (held != held_.end())
        {
            if (p.phase == PointerPhase::Up)
            {
                held_.erase(held);
                shown_ = false;
            }
            continue;
        }
        // 3. Everything else (a finger that was down before the advert came) reaches the game.
        kept.push_back(p);
    }
    pointers.swap(kept);
}

bool HouseAdvertOverlay::keyPressed()
{
    // With no advert the key is left to the game. held_ is not touched here, so a finger still
    // resting on the glass stays filtered until it lifts.
    if (!shown_)
        return false;
    shown_ = false;
    return true;
}

void HouseAdvertOverlay::addTo(RenderFrame& frame) const
{
    if (!shown_)
        return;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const float u = std::min(w / 1280.0f, h / 720.0f); // laid out for 1280 x 720
    const glm::vec2 centre{w * 0.5f, h * 0.5f};

    // The backdrop hides the game; a card carries the advert.
    frame.ui.push_back(uiItem(UiItemKind::Rect, {0.0f, 0.0f}, {w, h}, {0.03f, 0.04f, 0.08f, 1.0f}));
    UiItem card = uiItem(UiItemKind::RoundedRect, centre - glm::vec2(420.0f, 230.0f) * u,
                         centre + glm::vec2(420.0f, 230.0f) * u, {0.12f, 0.16f, 0.28f, 1.0f});
    card.cornerRadius = 28.0f * u;
    frame.ui.push_back(card);
    UiItem band = uiItem(UiItemKind::RoundedRect, centre + glm::vec2(-420.0f, -230.0f) * u,
                         centre + glm::vec2(420.0f, -120.0f) * u, {0.95f, 0.55f, 0.15f, 1.0f});
    band.cornerRadius = 28.0f * u;
    frame.ui.push_back(band);
    // Square lower corners, where the band meets the card.
    frame.ui.push_back(uiItem(UiItemKind::Rect, centre + glm::vec2(-420.0f, -160.0f) * u,
                              centre + glm::vec2(420.0f, -120.0f) * u, band.color));

    // The card's lines across its width: the top and bottom of each line's box, its size and colour.
    struct Line
    {
        const char* words;
        float top, bottom, size;
        glm::vec4 color;
    };
    const Line lines[] = {
        {"Deepshaft", -225.0f, -125.0f, 72.0f, {0.1f, 0.06f, 0.02f, 1.0f}},
        {"How deep can you fall?", -70.0f, 0.0f, 44.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"Twelve characters wait down the shaft.", 10.0f, 70.0f, 32.0f, {0.8f, 0.85f, 1.0f, 1.0f}},
        {"Tap anywhere to close", 140.0f, 200.0f, 30.0f, {1.0f, 0.8f, 0.4f, 1.0f}},
    };
    for (const Line& line : lines)
        frame.ui.push_back(text(line.words, centre + glm::vec2(-400.0f, line.top) * u,
                                centre + glm::vec2(400.0f, line.bottom) * u, line.size * u, line.color));
    UiItem tag =
        text("House advert", {16.0f * u, 12.0f * u}, {400.0f * u, 52.0f * u}, 24.0f * u, {0.7f, 0.7f, 0.75f, 1.0f});
    tag.align = -1;
    frame.ui.push_back(tag);
}
} // namespace deepshaft
