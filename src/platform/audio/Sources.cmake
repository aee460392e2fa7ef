# Sources of platform/audio/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
