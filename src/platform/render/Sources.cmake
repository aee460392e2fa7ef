# Sources of platform/render/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
