// A line that tells the player their progress is not being kept, with the reason: shown while the data
// folder could not be opened at start-up or a save keeps failing (a full disk, a folder gone, a file the
// game may not read), and hidden from the first save that works. The scene puts one on the main menu,
// the pause panel and the game-over panel; each follows the data folder every frame its panel shows.
#pragma once
#include "platform/core/Behaviour.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class SaveNotice final : public Behaviour
{
  public:
    static void describe(ComponentSchema<SaveNotice>& schema);
    DS_COMPONENT_NAME(SaveNotice)

    void onCreate() override { show(); }
    void onFrame() override { show(); }

  private:
    // Fills in its object's Text with the reason and draws it, or draws nothing while saves work.
    void show();
};
} // namespace deepshaft
