# Sources of platform/scene/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
