/*
 * Compares each panel's visibility with that of the previous frame and starts a fade when it turns
 * from hidden to shown. Starting one collects the colours under the panel with their full alphas,
 * and every following step writes a share of those alphas back. Finishing or hiding the panel
 * writes the full share, so no colour is left dimmed.
 */
#include "feedback/PanelFades.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace deepshaft
{
// Walks the whole subtree and skips only destroyed nodes, so children that are inactive now are
// collected too. The owner is stored beside the raw colour pointer so that apply can check it
// before writing.
void PanelFades::collect(ObjectNode& node, std::vector<FadedColour>& out)
{
    if (node.destroyed)
        return;
    const SceneObject owner(node.shared_from_this());
    for (auto& c : node.components)
    {
        if (auto* image = dynamic_cast<Image*>(c.get()))
            out.push_back({owner, &image->color, image->color.a});
        else if (auto* label = dynamic_cast<Text*>(c.get()))
            out.push_back({owner, &label->color, label->color.a});
    }
    for (ObjectNode* child : node.children)
        collect(*child, out);
}

void PanelFades::describe(ComponentSchema<PanelFades>& schema)
{
    schema.field("panels", &PanelFades::panels).field("seconds", &PanelFades::seconds);
}

void PanelFades::onStart()
{
    // What shows at start-up is simply there.
    fades_.resize(panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i)
        fades_[i].shown = panels[i].activeInHierarchy();
}

void PanelFades::begin(Fade& fade, SceneObject panel)
{
    // This must come before collecting, or the half-faded alphas would be recorded as the final
    // ones.
    if (fade.age >= 0.0f)
        apply(fade, 1.0f); // a fade cut short ends where it would have
    fade.colours.clear();
    if (ObjectNode* node = panel.node())
        collect(*node, fade.colours);
    fade.age = 0.0f;
}

void PanelFades::apply(Fade& fade, float share)
{
    for (FadedColour& c : fade.colours)
        if (c.owner.alive())
            c.colour->a = c.alpha * share;
}

void PanelFades::onFrame()
{
    const float dt = scene().time().realDelta();
    // The state list is sized once in onStart, so the second bound leaves out panels added later.
    for (std::size_t i = 0; i < panels.size() && i < fades_.size(); ++i)
    {
        Fade& fade = fades_[i];
        const bool shown = panels[i].activeInHierarchy();
        if (shown && !fade.shown)
            begin(fade, panels[i]);
        else if (!shown && fade.age >= 0.0f)
        {
            apply(fade, 1.0f); // hidden mid-fade: its colours are whole again for the next showing
            fade.age = -1.0f;
        }
        fade.shown = shown;
        if (fade.age < 0.0f)
            continue;
        // A fade begun above already advances in this frame: with the default 0.18 seconds and a
        // step of 0.018, the first share is 0.1.
        fade.age += dt;
        const float share = seconds > 0.0f ? std::min(fade.age / seconds, 1.0f) : 1.0f;
        apply(fade, share);
        if (share >= 1.0f)
            fade.age = -1.0f;
    }
}

bool PanelFades::fading() const
{
    return std::any_of(fades_.begin(), fades_.end(), [](const Fade& f) { return f.age >= 0.0f; });
}
} // namespace deepshaft
