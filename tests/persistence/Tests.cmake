# Tests of persistence/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    persistence/PlayerDataTest.cpp
    persistence/SaveFileFormatTest.cpp
    persistence/SaveKillTest.cpp
    persistence/SaveReaderRegressionTest.cpp
    persistence/SaveSystemTest.cpp
    persistence/SettingsTest.cpp
)
