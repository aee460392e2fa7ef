# Tests of platform/core/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    platform/core/LogTest.cpp
    platform/core/NumberTextTest.cpp
    platform/core/RandomTest.cpp
    platform/core/RegisteredTest.cpp
    platform/core/SceneTest.cpp
    platform/core/TransformTest.cpp
    platform/core/TimedRoutineTest.cpp
)
