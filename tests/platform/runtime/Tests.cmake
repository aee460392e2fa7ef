# Tests of platform/runtime/: the frame loop and the frame description built from a scene.
list(APPEND MODULE_TESTS
    platform/runtime/EngineTest.cpp
    platform/runtime/PlatformComponentsTest.cpp
    platform/runtime/SceneFrameBuilderTest.cpp
)
