/*
 * Converts raw mouse, touch and key events into PointerInput values and calls on the player or
 * game. Pointer positions depend on the sizes last given to setWindow, and fingers_ ties a device
 * and finger pair to a small id from press to release. Stick keys only set flags in keys_; their
 * direction reaches the player when steerByKeys runs, while control keys act at once.
 */
#include "app/WindowInputMapper.h"

#include "flow/GameManager.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace deepshaft
{
void WindowInputMapper::setWindow(glm::vec2 windowSize, glm::vec2 drawableSize)
{
    // Clamping to 1 keeps the division in toScreen finite when a window reports a zero size.
    windowSize_ = glm::max(windowSize, glm::vec2(1.0f));
    drawableSize_ = glm::max(drawableSize, glm::vec2(1.0f));
}

glm::vec2 WindowInputMapper::toScreen(glm::vec2 windowPoint) const
{
    // With a 1280x720 window and a 2560x1440 drawable, (100, 50) scales to (200, 100) and leaves
    // as (200, 1340).
    const glm::vec2 pixels = windowPoint * (drawableSize_ / windowSize_);
    return {pixels.x, drawableSize_.y - pixels.y};
}

glm::vec2 WindowInputMapper::fromNormalized(glm::vec2 normalized) const
{
    return {normalized.x * drawableSize_.x, (1.0f - normalized.y) * drawableSize_.y};
}

// --- Mouse

PointerInput WindowInputMapper::mouseButton(bool down, glm::vec2 windowPoint) const
{
    return {down ? PointerPhase::Down : PointerPhase::Up, kMousePointerId, toScreen(windowPoint)};
}

PointerInput WindowInputMapper::mouseMotion(glm::vec2 windowPoint) const
{
    return {PointerPhase::Move, kMousePointerId, toScreen(windowPoint)};
}

// --- Touch

int WindowInputMapper::idOf(std::int64_t device, std::int64_t finger) const
{
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger)
            return f.id;
    return -1;
}

PointerInput WindowInputMapper::fingerDown(std::int64_t device, std::int64_t finger, glm::vec2 normalized)
{
    // A finger already down (a repeated press) keeps its id; a new one takes the smallest free id.
    int id = idOf(device, finger);
    if (id < 0)
    {
        // Counts up from 0 until no held finger has the id: with 0 and 2 held, the new finger gets
        // 1.
        for (id = 0; std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }); ++id)
        {
        }
        fingers_.push_back({device, finger, id});
    }
    return {PointerPhase::Down, id, fromNormalized(normalized)};
}

bool WindowInputMapper::fingerMotion(std::int64_t device, std::int64_t finger, glm::vec2 normalized,
                                     PointerInput& out) const
{
    const int id = idOf(device, finger);
    if (id < 0)
        return false;
    out = {PointerPhase::Move, id, fromNormalized(normalized)};
    return true;
}

bool WindowInputMapper::fingerUp(std::int64_t device, std::int64_t finger, glm::vec2 normalized, PointerInput& out)
{
    // The id is read before the erase drops the entry holding it; out stays untouched when the
    // finger is unknown.
    const int id = idOf(device, finger);
    if (id < 0)
        return false;
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) { return f.device == device && f.finger == finger; }),
                   fingers_.end());
    out = {PointerPhase::Up, id, fromNormalized(normalized)};
    return true;
}

// --- Keyboard

void WindowInputMapper::setStickKey(StickKey key, bool held)
{
    keys_[static_cast<int>(key)] = held;
}

void WindowInputMapper::releaseStickKeys()
{
    std::fill(std::begin(keys_), std::end(keys_), false);
}

glm::vec2 WindowInputMapper::keyboardAxes() const
{
    const auto held = [this](StickKey k) { return keys_[static_cast<int>(k)] ? 1.0f : 0.0f; };
    // Opposite keys cancel to 0. Right with Up gives (1, 1), length 1.41, scaled below to about
    // (0.71, 0.71).
    const glm::vec2 axes{held(StickKey::Right) - held(StickKey::Left), held(StickKey::Up) - held(StickKey::Down)};
    const float length = glm::length(axes);
    return length > 1.0f ? axes / length : axes;
}

void WindowInputMapper::steerByKeys() const
{
    if (PlayerController* player = PlayerController::instance)
        player->input.setKeyAxes(keyboardAxes());
}

void WindowInputMapper::pressControlKey(ControlKey key)
{
    if (key == ControlKey::Jump)
    {
        if (PlayerController* player = PlayerController::instance)
            player->PressJump();
        return;
    }
    GameManager* game = GameManager::registered();
    if (game == nullptr)
        return;
    // The active pause button is tested first, so one press pauses or resumes, never both.
    if (game->pauseButton.activeInHierarchy())
        game->PauseGame();
    else if (game->Pause())
        game->ResumeGame();
}

void WindowInputMapper::loseFocus()
{
    // The flags must clear before steering, so the player gets zero axes now; the other order
    // would push the old direction once more.
    releaseStickKeys();
    steerByKeys();
    GameManager* game = GameManager::registered();
    if (game != nullptr && game->pauseButton.activeInHierarchy())
        game->PauseGame();
}
} // namespace deepshaft
