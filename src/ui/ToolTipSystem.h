// The one access point to the tooltip panel: any trigger shows and hides it through the static calls.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Registered.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;
class InstanceRegistrations;
class ToolTip;

class ToolTipSystem final : public Behaviour
{
  public:
    static void describe(ComponentSchema<ToolTipSystem>& schema);
    DS_COMPONENT_NAME(ToolTipSystem)

    Ref<ToolTip> tooltip; // the panel

    // Fills the registered panel and shows it.
    static void Show(const std::string& content, const std::string& header);
    // Hides the registered panel.
    static void Hide();

    // Registers this access point; a later one replaces it.
    void onCreate() override;

  private:
    // A replay watched beside the game sets the game's access point aside and puts it back.
    friend class InstanceRegistrations;
    // The registered access point; counts as none once its object is destroyed.
    static Registered<ToolTipSystem> current;
};
} // namespace deepshaft
