# Sources of player/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    player/FixedTouchField.cpp
    player/PlayerCamera.cpp
    player/PlayerController.cpp
    player/PlayerDepth.cpp
    player/PlayerMovement.cpp
    player/PlayerRoster.cpp
)
