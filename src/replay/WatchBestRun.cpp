/*
 * Passes a tap from the button to the view through two flags: setAvailable decides whether a tap
 * counts, Watch notes it, and takeRequest hands the note over once and clears it.
 */
#include "replay/WatchBestRun.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void WatchBestRun::describe(ComponentSchema<WatchBestRun>& schema)
{
    schema.field("button", &WatchBestRun::button).operation("Watch", &WatchBestRun::Watch);
}

void WatchBestRun::onFrame()
{
    if (button && button.activeSelf() != available_)
        button.setActive(available_);
}

void WatchBestRun::Watch()
{
    // A tap while no run is available leaves no request.
    requested_ = available_;
}

void WatchBestRun::setAvailable(bool available)
{
    available_ = available;
    if (button && button.activeSelf() != available_)
        button.setActive(available_);
}

bool WatchBestRun::takeRequest()
{
    const bool requested = requested_;
    requested_ = false;
    return requested;
}
} // namespace deepshaft
