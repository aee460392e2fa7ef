# Sources of platform/core/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/core/Assert.cpp
    platform/core/Layers.cpp
    platform/core/Log.cpp
    platform/core/Behaviour.cpp
    platform/core/Binding.cpp
    platform/core/Component.cpp
    platform/core/ComponentSchema.cpp
    platform/core/GameTime.cpp
    platform/core/MathUtil.cpp
    platform/core/RoutineScheduler.cpp
    platform/core/Scene.cpp
    platform/core/SceneObject.cpp
    platform/core/TimedRoutine.cpp
    platform/core/Transform.cpp
    platform/core/NumberText.cpp
    platform/core/Random.cpp
    platform/core/WriteAll.cpp
)
