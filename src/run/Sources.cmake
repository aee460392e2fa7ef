# Sources of run/ (the plain state and the words of a run, below every other game folder), one per line,
# relative to src/.
list(APPEND MODULE_SOURCES
    run/RunFlow.cpp
)
