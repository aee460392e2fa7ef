# Sources of persistence/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    persistence/SaveFileFormat.cpp
    persistence/SaveSystem.cpp
)
