# Sources of the headless runner, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    app/GameRuntime.cpp
    app/HeadlessRunner.cpp
    app/ScriptedInput.cpp
    app/StateSnapshot.cpp
)
