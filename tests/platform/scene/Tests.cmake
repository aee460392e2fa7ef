# Tests of platform/scene/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    platform/scene/SceneDataFuzzTest.cpp
    platform/scene/SceneLoaderTest.cpp
)
