# Sources of replay/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    replay/GhostTrack.cpp
    replay/Replay.cpp
    replay/ReplayFormat.cpp
    replay/ReplayGhost.cpp
    replay/ReplayPlayer.cpp
    replay/ReplayRecorder.cpp
    replay/RunHistory.cpp
    replay/RunHistoryPanel.cpp
    replay/RunReading.cpp
    replay/WatchBestRun.cpp
)
