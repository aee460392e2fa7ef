#include "ui/SaveNotice.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/Text.h"

namespace deepshaft
{
void SaveNotice::describe(ComponentSchema<SaveNotice>& /*schema*/) {}

void SaveNotice::show()
{
    Text* text = object().component<Text>();
    if (text == nullptr)
        return;
    const DataFolder* folder = scene().findSystem<const DataFolder>();
    const std::string problem = folder != nullptr ? folder->problem() : std::string();
    // The object stays active, so the notice hears of a save that works or fails while its panel shows.
    text->setEnabled(!problem.empty());
    if (!problem.empty())
        text->text = "Progress can't be saved: " + problem;
}
} // namespace deepshaft
