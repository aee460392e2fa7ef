# The game's responses beside the rules: effects, sounds, music, fades.
list(APPEND MODULE_TESTS
    feedback/FeedbackTest.cpp
    feedback/FeelTest.cpp
    feedback/GoalsTest.cpp
    feedback/PadAndLandingTest.cpp
)
