# Sources of platform/render/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/render/CameraMath.cpp
    platform/render/CanvasScaler.cpp
    platform/render/Frustum.cpp
    platform/render/PrimitiveMeshes.cpp
)
