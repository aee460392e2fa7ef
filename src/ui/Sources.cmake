# Sources of ui/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    ui/ControlFader.cpp
    ui/ToolTip.cpp
    ui/ToolTipSystem.cpp
    ui/ToolTipTrigger.cpp
    ui/SaveNotice.cpp
    ui/StickNotches.cpp
    ui/UniqueID.cpp
)
