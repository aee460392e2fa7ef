# Shared test support: the main with the assert handler, temporary folders, the scene harness.
list(APPEND MODULE_TESTS
    support/TestMain.cpp
)
