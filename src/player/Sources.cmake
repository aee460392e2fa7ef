# Sources of player/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    player/FixedTouchField.cpp
    player/Movement.cpp
    player/PlayerAnnouncements.cpp
    player/PlayerCamera.cpp
    player/PlayerContacts.cpp
    player/PlayerController.cpp
    player/PlayerDepth.cpp
    player/PlayerFireballs.cpp
    player/PlayerHazards.cpp
    player/PlayerInputFeed.cpp
    player/PlayerMeters.cpp
    player/PlayerMovement.cpp
    player/PlayerRoster.cpp
    player/PlayerSurfaces.cpp
)
