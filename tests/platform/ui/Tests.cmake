# Tests of platform/ui/: widgets, canvas scaling and pointer routing on a live scene.
list(APPEND MODULE_TESTS
    platform/ui/ButtonTest.cpp
    platform/ui/CanvasScalerTest.cpp
    platform/ui/JoystickTest.cpp
    platform/ui/TextOutlineTest.cpp
    platform/ui/SliderTest.cpp
    platform/ui/UiSystemTest.cpp
    platform/ui/WidgetTest.cpp
)
