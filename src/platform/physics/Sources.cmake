# Sources of platform/physics/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/physics/PhysicsSystem.cpp
)
