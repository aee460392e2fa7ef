# Sources of platform/ui/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/ui/Button.cpp
    platform/ui/CanvasScaler.cpp
    platform/ui/EventTrigger.cpp
    platform/ui/Image.cpp
    platform/ui/Joystick.cpp
    platform/ui/LayoutElement.cpp
    platform/ui/Portrait.cpp
    platform/ui/Slider.cpp
    platform/ui/Text.cpp
    platform/ui/UiDrawList.cpp
    platform/ui/UiPointerRouting.cpp
    platform/ui/UiSystem.cpp
    platform/ui/Widget.cpp
)
