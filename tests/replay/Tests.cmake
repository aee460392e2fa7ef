# Tests of replay/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    replay/GhostTrackTest.cpp
    replay/ReplayFormatTest.cpp
    replay/RunHistoryTest.cpp
)
