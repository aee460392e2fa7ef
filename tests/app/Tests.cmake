# Scripted runs of the headless executable on the built-in scene.
list(APPEND MODULE_TESTS
    app/HeadlessRunnerTest.cpp
    app/HeadlessTestSupport.cpp
    app/ShaftScriptsTest.cpp
    app/WorldScriptsTest.cpp
)
