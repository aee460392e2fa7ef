/*
 * Decides once, at creation, whether the save warning stays visible.
 */
#include "ui/SaveNotice.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/Text.h"

namespace deepshaft
{
void SaveNotice::describe(ComponentSchema<SaveNotice>& /*schema*/) {}

void SaveNotice::onCreate()
{
    const DataFolder* folder = scene().findSystem<const DataFolder>();
    // With no data folder system there is nothing to report, so the notice hides just as it does
    // for a usable folder.
    if (folder == nullptr || folder->usable())
    {
        object().setActive(false);
        return;
    }
    if (Text* text = object().component<Text>())
        text->text = "Progress can't be saved: " + folder->path();
}
} // namespace deepshaft
