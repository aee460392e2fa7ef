# Sources of world/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    world/LandingMarker.cpp
    world/MissileTarget.cpp
    world/PlatformFlow.cpp
    world/PlatformLayouts.cpp
    world/RotateAroundCenter.cpp
    world/SelfRotate.cpp
    world/ShakeableTransform.cpp
    world/SurfaceDetection.cpp
    world/WallAwareView.cpp
)
