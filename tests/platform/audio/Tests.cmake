# Tests of platform/audio/ (no audio device needed).
list(APPEND MODULE_TESTS
    platform/audio/AudioMixerTest.cpp
    platform/audio/ClipMakerTest.cpp
    platform/audio/ClipSynthesizerTest.cpp
)
