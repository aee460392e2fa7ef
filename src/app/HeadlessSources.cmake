# Sources of the app layer both executables share (the deepshaft_headless_runner library), one per line, relative to src/.
list(APPEND MODULE_SOURCES
    app/Autopilot.cpp
    app/CommandLine.cpp
    app/GameRegistry.cpp
    app/GameRuntime.cpp
    app/GameOptions.cpp
    app/GameRules.cpp
    app/GraphicsChoice.cpp
    app/GraphicsQuality.cpp
    app/HeadlessRunner.cpp
    app/HouseAdvertOverlay.cpp
    app/LayoutReport.cpp
    app/PlainNumber.cpp
    app/InstanceRegistrations.cpp
    app/ReplayPlayback.cpp
    app/ReplayShare.cpp
    app/ReplayWatch.cpp
    app/ScriptRunner.cpp
    app/ScriptedInput.cpp
    app/SeenWorld.cpp
    app/WatchMode.cpp
    app/WatchOverlay.cpp
    app/WindowInputMapper.cpp
    app/StateSnapshot.cpp
)
