# Sources of platform/io/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/io/DataFolder.cpp
    platform/io/DefaultDataFolder.cpp
    platform/io/FileWriter.cpp
)
