/*
 * Lays out, hit-tests and draws the replay's controls from one set of rectangles: buttons()
 * computes them, and both buttonAt() and addTo() use them, so what is drawn is what can be
 * pressed. Sizes are in layout units, which unit() turns into pixels for the screen set last.
 * Between frames only that screen size and the presses still held are kept; what to show comes in
 * with each addTo() call.
 */
#include "app/WatchOverlay.h"

#include <algorithm>
#include <cstdio>

namespace deepshaft
{
namespace
{
constexpr float kBandHeight = 140.0f; // in units of a 1280 x 720 screen: a line of words over the buttons
constexpr float kLineHeight = 44.0f;
constexpr float kButtonHeight = 68.0f;
constexpr float kGap = 14.0f;
const glm::vec4 kBandColor{0.04f, 0.05f, 0.09f, 0.82f};
const glm::vec4 kButtonColor{0.5f, 0.5f, 0.55f, 1.0f};
const glm::vec4 kChosenColor{0.95f, 0.55f, 0.15f, 1.0f};
const glm::vec4 kTagColor{0.85f, 0.12f, 0.16f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

UiItem text(std::string words, glm::vec2 min, glm::vec2 max, float size, glm::vec4 color, int align = 0)
{
    UiItem i = uiItem(UiItemKind::Text, min, max, color);
    i.text = std::move(words);
    i.fontSize = size;
    i.align = align;
    return i;
}

struct ButtonShape
{
    WatchAction action;
    const char* label;
    float width; // units
};
// The order here is the order on the screen, from left to right. A new entry is placed and centred
// by buttons() without further work, but its action also needs a case in WatchMode::act, and in
// speedOf if it sets a speed.
constexpr ButtonShape kButtons[] = {{WatchAction::Speed1, "1x", 86.0f},
                                    {WatchAction::Speed2, "2x", 86.0f},
                                    {WatchAction::Speed4, "4x", 86.0f},
                                    {WatchAction::SkipToEnd, "Skip to end", 230.0f},
                                    {WatchAction::Back, "Back", 150.0f}};

// 0 stands for an action that sets no speed; it equals none of the speeds 1, 2 and 4, so such a
// button is not lit.
int speedOf(WatchAction action)
{
    switch (action)
    {
    case WatchAction::Speed1:
        return 1;
    case WatchAction::Speed2:
        return 2;
    case WatchAction::Speed4:
        return 4;
    default:
        return 0;
    }
}

std::string minutesAndSeconds(double seconds)
{
    // Fractions are cut off and negative times count as 0: 125.9 becomes 125 and prints as "2:05".
    const int whole = static_cast<int>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}
} // namespace

void WatchOverlay::setScreen(int width, int height)
{
    // At least 1 pixel each way keeps unit() above zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Pixels per layout unit: 1 at 1280 x 720. At 720 x 1280 the smaller ratio is 0.5625, and times
// 1.5 that is 0.84375, so the 694-unit row takes about 586 of the 720 pixels.
float WatchOverlay::unit() const
{
    // Laid out for 1280 x 720; an upright screen keeps the width's scale so the row fits.
    return std::min(static_cast<float>(width_) / 1280.0f, static_cast<float>(height_) / 720.0f) *
           (width_ < height_ ? 1.5f : 1.0f);
}

std::vector<WatchOverlay::Button> WatchOverlay::buttons() const
{
    const float u = unit();
    // Starts one gap below zero because the loop adds a gap per button, one more than lie between
    // them: 638 of widths + 70 - 14 = 694. On a 1280-pixel width the row then starts at x = 293.
    float total = -kGap;
    for (const ButtonShape& b : kButtons)
        total += b.width + kGap;
    float x = (static_cast<float>(width_) - total * u) * 0.5f;
    // Centres the buttons in the part of the band under the line of words. At 1280 x 720 that part
    // runs from 624 to 720, and the buttons from 638 to 706, with 14 free on both sides.
    const float top = static_cast<float>(height_) - (kBandHeight - kLineHeight + kButtonHeight) * 0.5f * u;
    std::vector<Button> placed;
    for (const ButtonShape& b : kButtons)
    {
        placed.push_back({b.action, b.label, {x, top}, {x + b.width * u, top + kButtonHeight * u}});
        x += (b.width + kGap) * u;
    }
    return placed;
}

std::optional<WatchAction> WatchOverlay::buttonAt(glm::vec2 lowerLeftPixels) const
{
    // Pointers count y upwards and the rectangles downwards, so y is flipped here: 50 from the
    // bottom of a 720-pixel screen is 670.
    const glm::vec2 at{lowerLeftPixels.x, static_cast<float>(height_) - lowerLeftPixels.y};
    for (const Button& b : buttons())
        if (at.x >= b.min.x && at.x <= b.max.x && at.y >= b.min.y && at.y <= b.max.y)
            return b.action;
    return std::nullopt;
}

std::vector<WatchAction> WatchOverlay::take(const std::vector<PointerInput>& pointers)
{
    std::vector<WatchAction> taps;
    for (const PointerInput& p : pointers)
    {
        auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == p.pointerId; });
        if (p.phase == PointerPhase::Down)
        {
            // A second Down with a known id replaces the old press, so each pointer has at most
            // one entry. A press beside the buttons is stored too, with no action, so sliding onto
            // a button later makes no tap.
            if (held == held_.end())
                held_.push_back({p.pointerId, buttonAt(p.position)});
            else
                held->on = buttonAt(p.position);
            continue;
        }
        if (p.phase == PointerPhase::Up && held != held_.end())
        {
            // `held->on` has to be tested first: two empty optionals compare equal, so a press and
            // release both beside the buttons would otherwise read an action that isn't there.
            if (held->on && buttonAt(p.position) == held->on)
                taps.push_back(*held->on);
            held_.erase(held);
        }
    }
    return taps;
}

void WatchOverlay::addTo(RenderFrame& frame, const WatchShown& shown) const
{
    const float u = unit();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);

    // 1. The band along the foot, with how much of the run has played along its top edge.
    const float bandTop = h - kBandHeight * u;
    frame.ui.push_back(uiItem(UiItemKind::Rect, {0.0f, bandTop}, {w, h}, kBandColor));
    // A recording of length 0 would divide by zero, so its bar is empty until the watch has ended
    // and then full. Otherwise 30 of 120 seconds gives 0.25, held within 0 to 1.
    const double part = shown.recordedSeconds > 0.0 ? std::clamp(shown.playedSeconds / shown.recordedSeconds, 0.0, 1.0)
                                                    : (shown.ended ? 1.0 : 0.0);
    frame.ui.push_back(uiItem(UiItemKind::Rect, {0.0f, bandTop - 6.0f * u}, {w, bandTop}, {1.0f, 1.0f, 1.0f, 0.25f}));
    frame.ui.push_back(
        uiItem(UiItemKind::Rect, {0.0f, bandTop - 6.0f * u}, {w * static_cast<float>(part), bandTop}, kChosenColor));

    // 2. The buttons; the speed playing is lit.
    for (const Button& b : buttons())
    {
        // While skipping or after the end no speed is lit, even though shown.speed still holds
        // one.
        const bool chosen = speedOf(b.action) == shown.speed && !shown.skipping && !shown.ended;
        UiItem face = uiItem(UiItemKind::RoundedRect, b.min, b.max, chosen ? kChosenColor : kButtonColor);
        face.cornerRadius = 14.0f * u;
        frame.ui.push_back(face);
        frame.ui.push_back(text(b.label, b.min, b.max, 34.0f * u, kWhite));
    }

    // 3. The line over the buttons: it is a replay, of which run, and where it is; a red dot before it.
    const float lineTop = bandTop + 6.0f * u;
    const float lineBottom = lineTop + kLineHeight * u;
    char depth[32];
    std::snprintf(depth, sizeof depth, "%.2f", static_cast<double>(shown.recordedDepthKm));
    std::string line = std::string("REPLAY  ") + depth + " km run";
    if (shown.skipping)
        line += "  skipping...";
    else if (shown.ended)
        line += "  ended";
    else
        line += "  " + minutesAndSeconds(shown.playedSeconds) + " / " + minutesAndSeconds(shown.recordedSeconds);
    const float fontSize = 28.0f * u;
    // About half the font size per letter; the dot goes just left of the centred words.
    const float halfWidth = 0.25f * fontSize * static_cast<float>(line.size());
    const float middle = (lineTop + lineBottom) * 0.5f;
    // With u = 1 and a line of 30 characters, halfWidth is 0.25 * 28 * 30 = 210. On a 1280-pixel
    // width the words start near 430 and the dot spans 400 to 420, leaving a gap of 10.
    frame.ui.push_back(uiItem(UiItemKind::Circle, {w * 0.5f - halfWidth - 30.0f * u, middle - 10.0f * u},
                              {w * 0.5f - halfWidth - 10.0f * u, middle + 10.0f * u}, kTagColor));
    frame.ui.push_back(text(line, {0.0f, lineTop}, {w, lineBottom}, fontSize, kWhite));
}
} // namespace deepshaft
