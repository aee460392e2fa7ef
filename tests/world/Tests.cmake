# Tests of world/: fireballs, scenery movers, surface highlighting, camera shake.
list(APPEND MODULE_TESTS
    world/BlobShadowTest.cpp
    world/LandingMarkerTest.cpp
    world/MissileTargetTest.cpp
    world/PlatformFlowTest.cpp
    world/PlatformLayoutsTest.cpp
    world/RotateAroundCenterTest.cpp
    world/SelfRotateTest.cpp
    world/ShakeableTransformTest.cpp
    world/SurfaceDetectionTest.cpp
    world/WallAwareViewTest.cpp
)
