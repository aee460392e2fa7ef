// A control's call into the game: scene data names an object and one of its behaviour's operations
// ("GameManager.EnterGame"); the scene loader checks and resolves it.
#pragma once
#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace deepshaft
{
struct Binding
{
    SceneObject target;
    std::string className;
    std::string operation;
    std::function<void(Component&)> call; // resolved by the loader
};

// Told of each binding right before it is called.
using BindingObserver = std::function<void(const Binding&)>;

// Calls each binding whose target still lives, in order.
void invokeBindings(const std::vector<Binding>& bindings, const BindingObserver& observer = {});
} // namespace deepshaft
