# Scripted runs of the headless executable on the built-in scene.
list(APPEND MODULE_TESTS
    app/AdvertPaceTest.cpp
    app/AutopilotTest.cpp
    app/GameOptionsTest.cpp
    app/GraphicsChoiceTest.cpp
    app/GameRulesTest.cpp
    app/FixedDaySceneTest.cpp
    app/KindsTest.cpp
    app/HeadlessRunnerTest.cpp
    app/HeadlessTestSupport.cpp
    app/HostileDataFolderTest.cpp
    app/HostileInputTest.cpp
    app/TwoCopiesTest.cpp
    app/RandomPlayTest.cpp
    app/ReplayCommandTest.cpp
    app/ReplayPlaybackTest.cpp
    app/ScriptRunnerTest.cpp
    app/ScriptedFingersTest.cpp
    app/HouseAdvertOverlayTest.cpp
    app/LayoutTest.cpp
    app/WindowInputMapperTest.cpp
    app/ShaftCameraTest.cpp
    app/ShaftLayoutTest.cpp
    app/ShaftScriptsTest.cpp
    app/WorldScriptsTest.cpp
)
