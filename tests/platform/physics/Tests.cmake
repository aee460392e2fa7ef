# Tests of platform/physics/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    platform/physics/PhysicsWorldMoveTest.cpp
    platform/physics/PhysicsWorldRayTest.cpp
    platform/physics/PhysicsWorldTest.cpp
)
