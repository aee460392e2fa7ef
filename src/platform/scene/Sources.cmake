# Sources of platform/scene/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/scene/JsonFields.cpp
    platform/scene/SceneJson.cpp
    platform/scene/SceneLoader.cpp
)
