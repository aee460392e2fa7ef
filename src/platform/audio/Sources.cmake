# Sources of platform/audio/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/audio/AudioMixer.cpp
    platform/audio/ClipBank.cpp
    platform/audio/ClipMaker.cpp
    platform/audio/ClipSynthesizer.cpp
    platform/audio/MusicSynthesizer.cpp
    platform/audio/AudioSource.cpp
)
