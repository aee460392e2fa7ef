# Sources of platform/physics/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/physics/CharacterSweep.cpp
    platform/physics/ContactTracker.cpp
    platform/physics/PhysicsBody.cpp
    platform/physics/PhysicsSystem.cpp
    platform/physics/PhysicsWorld.cpp
    platform/physics/RayCaster.cpp
    platform/physics/PhysicsComponents.cpp
)
