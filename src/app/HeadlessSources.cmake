# Sources of the headless runner, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    app/HeadlessRunner.cpp
)
