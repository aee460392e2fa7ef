# Tests of player/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    player/FixedTouchFieldTest.cpp
    player/PlayerCameraTest.cpp
    player/PlayerControllerTest.cpp
    player/PlayerDepthTest.cpp
    player/PlayerMovementTest.cpp
    player/PlayerRosterTest.cpp
)
