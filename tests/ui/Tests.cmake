# Tests of ui/: control faders, tooltips, identity strings.
list(APPEND MODULE_TESTS
    ui/ControlFaderTest.cpp
    ui/ToolTipTest.cpp
    ui/SaveNoticeTest.cpp
    ui/ToolTipTriggerTest.cpp
    ui/UniqueIDTest.cpp
)
