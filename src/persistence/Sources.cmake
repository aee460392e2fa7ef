# Sources of persistence/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    persistence/DamagedSaves.cpp
    persistence/SaveFileFormat.cpp
    persistence/SaveSystem.cpp
    persistence/Settings.cpp
)
