# Tests of player/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    player/FixedTouchFieldTest.cpp
    player/PlayerCameraTest.cpp
    player/PlayerControllerTest.cpp
    player/PlayerDepthTest.cpp
    player/PlayerFireballsTest.cpp
    player/PlayerHazardsTest.cpp
    player/PlayerMetersTest.cpp
    player/PlayerMovementTest.cpp
    player/PlayerRosterTest.cpp
    player/PlayerSurfacesTest.cpp
)
