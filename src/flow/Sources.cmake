# Sources of flow/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    flow/FirstRunGuide.cpp
    flow/GameManager.cpp
    flow/GameMenus.cpp
    flow/SettingsPanel.cpp
    flow/SoundController.cpp
)
