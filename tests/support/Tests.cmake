# Shared test support: the main with the assert handler, temporary folders, the scene harness.
list(APPEND MODULE_TESTS
    support/SceneHarness.cpp
    support/TempDir.cpp
    support/TestMain.cpp
)
