# Sources of platform/core/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/core/Assert.cpp
    platform/core/Log.cpp
)
