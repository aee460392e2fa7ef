/*
 * Picks a music loop from the run's depth and asks the audio output for it only when the band
 * differs from the one last requested.
 */
#include "feedback/DepthMusic.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MusicSynthesizer.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>

namespace deepshaft
{
void DepthMusic::describe(ComponentSchema<DepthMusic>& schema)
{
    schema.field("bandDepths", &DepthMusic::bandDepths).field("volume", &DepthMusic::volume);
}

int DepthMusic::bandAt(float depthKm) const
{
    // Counts the starts already reached: with 3.5, 7 and 10, a depth of 7.2 gives band 2. The cap
    // below keeps extra entries in the last band.
    int band = 0;
    for (float start : bandDepths)
        if (depthKm >= start)
            ++band;
    return std::min(band, kMusicBands - 1);
}

void DepthMusic::onFrame()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* p = PlayerController::instance;
    const float depth = game != nullptr && p != nullptr && game->GameStarted() ? -p->depth.conversionToKM : 0.0f;
    const int band = bandAt(depth);
    if (band == playing_)
        return;
    // It starts at -1, so the first frame requests a loop.
    playing_ = band;
    scene().system<AudioOutput>().playMusic(musicLoopName(band), volume);
}
} // namespace deepshaft
