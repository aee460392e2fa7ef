# Tests of flow/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    flow/FirstRunGuideTest.cpp
    flow/GameManagerTest.cpp
    flow/GameMenusTest.cpp
    flow/SettingsPanelTest.cpp
    flow/SoundControllerTest.cpp
)
