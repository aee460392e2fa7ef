# Tests of platform/render/ (no display needed).
list(APPEND MODULE_TESTS
    platform/render/CameraMathTest.cpp
    platform/render/FrustumTest.cpp
    platform/render/PrimitiveMeshesTest.cpp
    platform/render/RenderQualityTest.cpp
    platform/render/ShadowReachTest.cpp
)
