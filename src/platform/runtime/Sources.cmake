# Sources of platform/runtime/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/runtime/Engine.cpp
    platform/runtime/PlatformComponents.cpp
    platform/runtime/PlatformSystems.cpp
    platform/runtime/SceneFrameBuilder.cpp
)
