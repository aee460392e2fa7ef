// Short buzzes of the device in the player's hand, where it has a vibration motor (a phone's browser).
// The game asks for a buzz of some milliseconds; a switched-off or absent motor does nothing. Each buzz
// asked for while switched on is kept (the last few), so checks can see what a run felt like.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

namespace deepshaft
{
class Haptics
{
  public:
    static constexpr int kLongestBuzz = 1000; // milliseconds; a longer ask is cut to this
    static constexpr std::size_t kKept = 32;

    explicit Haptics(std::function<void(int)> motor = {}) : motor_(std::move(motor)) {}

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Buzzes for `milliseconds` (1 to kLongestBuzz) while switched on; nothing otherwise.
    void vibrate(int milliseconds)
    {
        if (!enabled_ || milliseconds <= 0)
            return;
        const int length = std::min(milliseconds, kLongestBuzz);
        buzzes_.push_back(length);
        if (buzzes_.size() > kKept)
            buzzes_.pop_front();
        if (motor_)
            motor_(length);
    }
    // The buzzes asked for while switched on, oldest first.
    const std::deque<int>& buzzes() const { return buzzes_; }

  private:
    std::function<void(int)> motor_;
    std::deque<int> buzzes_;
    bool enabled_ = true;
};
} // namespace deepshaft
