/*
 * Follows the character's height during a started run and, on reaching a level deeper than any
 * announced so far, fills the banner, shows it for a set time and plays a sound. The deepest level
 * is kept in announced_, which only grows, so climbing back and falling again repeats nothing.
 */
#include "feedback/LevelAnnouncer.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

#include "feedback/NameList.h"
#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <vector>

namespace deepshaft
{
void LevelAnnouncer::describe(ComponentSchema<LevelAnnouncer>& schema)
{
    schema.field("banner", &LevelAnnouncer::banner)
        .field("text", &LevelAnnouncer::text)
        .field("names", &LevelAnnouncer::names)
        .field("seconds", &LevelAnnouncer::seconds)
        .field("sound", &LevelAnnouncer::sound);
}

std::string LevelAnnouncer::lineFor(int level, const std::string& names)
{
    const std::vector<std::string> list = splitNames(names);
    const std::string number = "Level " + std::to_string(level);
    // Levels count from 1 and the list from 0. The range is tested before the name is read, and an
    // empty name also leaves the number alone.
    if (level < 1 || level > static_cast<int>(list.size()) || list[static_cast<std::size_t>(level - 1)].empty())
        return number;
    return number + ": " + list[static_cast<std::size_t>(level - 1)];
}

void LevelAnnouncer::onStart()
{
    if (banner.alive())
        banner.setActive(false);
}

void LevelAnnouncer::onFrame()
{
    // Runs before the returns below, so a banner already up still closes when no run is in
    // progress.
    if (showing_ > 0.0f)
    {
        showing_ -= scene().time().realDelta();
        if (showing_ <= 0.0f && banner.alive())
            banner.setActive(false);
    }
    const PlayerController* player = PlayerController::instance;
    const RunFlow* game = RunFlow::registered();
    if (player == nullptr || game == nullptr || !game->GameStarted())
        return;
    const int level = levelsBelow(player->object().transform().worldPosition().y);
    if (level <= announced_)
        return;
    // If one frame crosses several levels, only the deepest is announced.
    announced_ = level;
    if (Text* label = text.component<Text>())
        label->text = lineFor(level, names);
    if (banner.alive())
        banner.setActive(true);
    // A new level during an announcement replaces the text and starts the full time again.
    showing_ = seconds;
    if (game->soundIsOn())
        scene().system<AudioOutput>().playOnce(sound);
}
} // namespace deepshaft
