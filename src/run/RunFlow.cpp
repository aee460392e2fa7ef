/*
 * Keeps one registration for the whole program, the flow's pointer paired with its owner object,
 * and gives the pointer out only while that owner is alive.
 */
#include "run/RunFlow.h"

namespace deepshaft
{
namespace
{
RunFlow* gFlow = nullptr;
SceneObject gOwner; // the flow's object; its end ends the registration
} // namespace

RunFlow* RunFlow::registered()
{
    return gOwner.alive() ? gFlow : nullptr;
}

RunFlow::Registration RunFlow::registration()
{
    return {gFlow, gOwner};
}

void RunFlow::restore(const Registration& kept)
{
    gFlow = kept.flow;
    gOwner = kept.owner;
}

RunFlow::~RunFlow()
{
    // A flow that another has replaced must not clear its successor's registration.
    if (gFlow == this)
    {
        gFlow = nullptr;
        gOwner = SceneObject();
    }
}

void RunFlow::registerAsTheFlow(SceneObject owner)
{
    gFlow = this;
    gOwner = owner;
}
} // namespace deepshaft
