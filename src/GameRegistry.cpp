/*
 * Fills the caller's ComponentRegistry with the game's own behaviour types, pairing each class
 * with a string equal to its name. It keeps no state of its own and only adds, so the registry
 * stays the caller's to own and to fill with other component sets.
 */
#include "GameRegistry.h"

#include "flow/GameManager.h"
#include "flow/SoundController.h"
#include "platform/core/ComponentSchema.h"
#include "player/FixedTouchField.h"
#include "player/PlayerController.h"
#include "ui/HandleTransparent.h"
#include "ui/JumpButtonTransparent.h"
#include "ui/SaveNotice.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipSystem.h"
#include "ui/ToolTipTrigger.h"
#include "ui/UniqueID.h"
#include "world/MissileTarget.h"
#include "world/PlatformFlowBackward.h"
#include "world/PlatformFlowForward.h"
#include "world/RotateAroundCenter.h"
#include "world/SelfRotate.h"
#include "world/ShakeableTransform.h"
#include "world/SurfaceDetection.h"

namespace deepshaft
{
void registerGameBehaviours(ComponentRegistry& registry)
{
    // The type is checked by the compiler but the string is not: renaming a class leaves its
    // registered name as it was, and a misspelt string still builds. A second call on one registry
    // passes the same eighteen names to add again.
    registry.add<GameManager>("GameManager");
    registry.add<SoundController>("SoundController");
    registry.add<PlayerController>("PlayerController");
    registry.add<FixedTouchField>("FixedTouchField");
    registry.add<MissileTarget>("MissileTarget");
    registry.add<PlatformFlowBackward>("PlatformFlowBackward");
    registry.add<PlatformFlowForward>("PlatformFlowForward");
    registry.add<RotateAroundCenter>("RotateAroundCenter");
    registry.add<SelfRotate>("SelfRotate");
    registry.add<ShakeableTransform>("ShakeableTransform");
    registry.add<SurfaceDetection>("SurfaceDetection");
    registry.add<HandleTransparent>("HandleTransparent");
    registry.add<JumpButtonTransparent>("JumpButtonTransparent");
    registry.add<ToolTip>("ToolTip");
    registry.add<ToolTipSystem>("ToolTipSystem");
    registry.add<ToolTipTrigger>("ToolTipTrigger");
    registry.add<UniqueID>("UniqueID");
    registry.add<SaveNotice>("SaveNotice");
}
} // namespace deepshaft
