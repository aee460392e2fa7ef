// Whether an object is shown: alive and active in the hierarchy. Hidden objects neither draw nor take pointers.
#pragma once
#include "platform/core/ObjectNode.h"

namespace deepshaft
{
inline bool uiShown(const ObjectNode* node)
{
    return node != nullptr && !node->destroyed && node->activeInHierarchy();
}
} // namespace deepshaft
