# Sources of flow/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
