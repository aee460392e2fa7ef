# Sources of platform/ui/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
