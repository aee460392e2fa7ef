/*
 * Fills the caller's component registry with the tag words and the game's component types, one
 * call per type. The types come from the feedback, flow, player, replay, ui and world folders, and
 * this list is where they meet. Nothing is kept here: all results go into the registry passed in.
 */
#include "app/GameRegistry.h"

#include "platform/core/ComponentSchema.h"

#include "feedback/BestDepthRing.h"
#include "feedback/Buzzes.h"
#include "feedback/DepthMusic.h"
#include "feedback/FireballPointer.h"
#include "feedback/FlashFade.h"
#include "feedback/GameOverGoals.h"
#include "feedback/InterfaceSounds.h"
#include "feedback/LandingImpact.h"
#include "feedback/LandingRing.h"
#include "feedback/LevelAnnouncer.h"
#include "feedback/NextUnlockText.h"
#include "feedback/PadChargeFlow.h"
#include "feedback/PanelFades.h"
#include "feedback/PlayerFeedback.h"
#include "flow/FirstRunGuide.h"
#include "flow/GameManager.h"
#include "flow/SettingsPanel.h"
#include "flow/SoundController.h"
#include "player/FixedTouchField.h"
#include "player/PlayerController.h"
#include "replay/RunHistoryPanel.h"
#include "replay/WatchBestRun.h"
#include "run/Kinds.h"
#include "ui/ControlFader.h"
#include "ui/SaveNotice.h"
#include "ui/StickNotches.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipSystem.h"
#include "ui/ToolTipTrigger.h"
#include "ui/UniqueID.h"
#include "world/LandingMarker.h"
#include "world/MissileTarget.h"
#include "world/PlatformFlow.h"
#include "world/PlatformLayouts.h"
#include "world/RotateAroundCenter.h"
#include "world/SelfRotate.h"
#include "world/ShakeableTransform.h"
#include "world/SurfaceDetection.h"
#include "world/WallAwareView.h"

namespace deepshaft
{
// A new component type needs two edits in this file: its header among the includes, since add<>
// must see the type declared, and its own line in this list.
void registerGameBehaviours(ComponentRegistry& registry)
{
    // The tag words are set from kindWords() before the first type is added, so the word list
    // itself is kept elsewhere.
    registry.setTags(kindWords());
    registry.add<GameManager>();
    registry.add<SoundController>();
    registry.add<PlayerController>();
    registry.add<FixedTouchField>();
    registry.add<MissileTarget>();
    registry.add<LandingMarker>();
    // This type registers through its own static function, which is handed the whole registry, so
    // changes to how it is registered belong in that class.
    PlatformFlow::registerWithNames(registry);
    registry.add<PlatformLayouts>();
    registry.add<RotateAroundCenter>();
    registry.add<SelfRotate>();
    registry.add<ShakeableTransform>();
    registry.add<SurfaceDetection>();
    registry.add<WallAwareView>();
    // Also registered by its own static function; replacing the call with a plain add<> would
    // bypass whatever that function sets up.
    ControlFader::registerWithNames(registry);
    registry.add<ToolTip>();
    registry.add<ToolTipSystem>();
    registry.add<ToolTipTrigger>();
    registry.add<UniqueID>();
    registry.add<SaveNotice>();
    registry.add<SettingsPanel>();
    registry.add<StickNotches>();
    registry.add<PlayerFeedback>();
    registry.add<FlashFade>();
    registry.add<PanelFades>();
    registry.add<NextUnlockText>();
    registry.add<GameOverGoals>();
    registry.add<BestDepthRing>();
    registry.add<LandingImpact>();
    registry.add<LandingRing>();
    registry.add<PadChargeFlow>();
    registry.add<FireballPointer>();
    registry.add<Buzzes>();
    registry.add<FirstRunGuide>();
    registry.add<DepthMusic>();
    registry.add<InterfaceSounds>();
    registry.add<WatchBestRun>();
    registry.add<RunHistoryPanel>();
    registry.add<LevelAnnouncer>();
}
} // namespace deepshaft
