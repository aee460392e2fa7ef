// The record screen's "Watch best run". The button shows while a best run is kept; a tap asks the game view to
// play that run (app/WatchMode takes the request and tells the button whether there is one). The rules never
// see any of it: the button only leaves a note for the view.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class WatchBestRun final : public Behaviour
{
  public:
    SceneObject button; // shown while there is a best run to watch

    static void describe(ComponentSchema<WatchBestRun>& schema);
    DS_COMPONENT_NAME(WatchBestRun)

    void onFrame() override;

    void Watch();

    // Set by the view: a best run is kept.
    void setAvailable(bool available);
    // Whether the button was tapped since the last call.
    bool takeRequest();

  private:
    bool available_ = false;
    bool requested_ = false;
};
} // namespace deepshaft
