# Tests of flow/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    flow/GameManagerTest.cpp
    flow/GameMenusTest.cpp
    flow/SettingsPanelTest.cpp
    flow/SoundControllerTest.cpp
)
