# Sources of world/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
