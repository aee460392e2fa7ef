# Sources of replay/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    replay/Replay.cpp
    replay/ReplayFormat.cpp
)
