# Tests that need deepshaft_platform_sdl (SDL2, GLES, the built-in font). Not picked up by the
# Tests.cmake glob: tests/CMakeLists.txt adds these, and links the target, only when it exists.
# The GL tests open an offscreen window (SDL_VIDEODRIVER=offscreen unless set), the audio tests
# use the dummy driver.
list(APPEND WINDOW_TESTS
    app/GameScreenshotTest.cpp
    app/TextContrastTest.cpp
    app/ScreenFitTest.cpp
    platform/sdl/FontAtlasTest.cpp
    platform/sdl/GlRendererTest.cpp
    platform/sdl/SceneTintTest.cpp
    platform/sdl/SdlAudioDeviceTest.cpp
    platform/sdl/ShaderFilesTest.cpp
    platform/sdl/UiQuadBuilderTest.cpp
)
