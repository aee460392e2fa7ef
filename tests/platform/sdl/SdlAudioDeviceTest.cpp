// The SDL audio device with the dummy driver (real time, no sound card) and with no usable driver.
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/ClipSynthesizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace deepshaft
{
namespace
{
ClipBank shortClipBank()
{
    // One clip at a constant level is enough here, since the tests look at the voice count and not
    // at the sound.
    ClipBank bank;
    AudioClip blip;
    blip.name = "Blip";
    blip.samples.assign(2400, 0.5f); // 50 ms
    bank.add(blip);
    return bank;
}

// Waits (up to a generous limit) until the device has no voices left; returns whether it got there.
bool waitUntilSilent(const SdlAudioDevice& device, int limitMs)
{
    // Polls every 10 ms, so a limit of 300 allows 30 checks; the one after the loop catches a clip
    // that ended during the last sleep.
    for (int waited = 0; waited < limitMs; waited += 10)
    {
        if (device.voiceCount() == 0)
            return true;
        SDL_Delay(10);
    }
    return device.voiceCount() == 0;
}

class SdlAudioDeviceTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The text is copied because a later setenv may invalidate the pointer from getenv. The
        // flag tells an unset variable from an empty one, as TearDown must unset the first and
        // rewrite the second.
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        previous_ = previous != nullptr ? previous : "";
        hadPrevious_ = previous != nullptr;
    }
    void TearDown() override
    {
        if (hadPrevious_)
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string previous_;
    bool hadPrevious_ = false;
};

TEST_F(SdlAudioDeviceTest, PlaysOneShotsToTheEndAndHoldsThemWhilePaused)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device(shortClipBank());
    ASSERT_TRUE(device.isOpen()) << device.openError();

    device.playOnce("NoSuchClip");
    EXPECT_EQ(device.voiceCount(), 0u);

    device.setPaused(true);
    EXPECT_TRUE(device.paused());
    device.playOnce("Blip");
    EXPECT_EQ(device.voiceCount(), 1u);
    // Here running out of time is the wanted result: 300 ms is six times the clip's length, so an
    // advancing voice would have ended by then.
    EXPECT_FALSE(waitUntilSilent(device, 300)) << "a paused sound must not play on";

    device.setPaused(false);
    EXPECT_TRUE(waitUntilSilent(device, 5000)) << "the 50 ms clip never finished";
}

TEST_F(SdlAudioDeviceTest, NoDeviceMeansSilenceNotFailure)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device(ClipBank::withSynthesizedClips());
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.openError().empty());
    device.playOnce(synthSoundName(SynthSound::Explosion));
    // The pause flag is kept even with no device open, so callers read back what they set.
    device.setPaused(true);
    EXPECT_TRUE(device.paused());
    EXPECT_EQ(device.voiceCount(), 0u);
}
} // namespace
} // namespace deepshaft
