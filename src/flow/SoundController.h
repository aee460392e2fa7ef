// The sound switch on the scene object "SoundBox": it outlives scene reloads, so it carries the
// player's sound choice from one run to the next, and it pauses every sound of the game while sound is off.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registered.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class SoundController final : public Behaviour
{
  public:
    static void describe(ComponentSchema<SoundController>& schema);
    DS_COMPONENT_NAME(SoundController)
    // A freed controller leaves no dangling registration behind.
    ~SoundController() override;

    bool sound = true; // true while sound is on; the menus' GameManager writes it every frame

    // The process-wide switch: the first one created; none once its object is destroyed.
    static Registered<SoundController> instance;
    // The same as `instance`.
    static SoundController* registered();

    // Registers the first switch and keeps it across scene loads; a later copy removes itself.
    void onCreate() override;
    // Pauses all audio while sound is off, every frame.
    void onFrame() override;
};
} // namespace deepshaft
