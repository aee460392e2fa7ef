# Sources of player/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
)
