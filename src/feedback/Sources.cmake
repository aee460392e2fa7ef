# Sources of feedback/ (the game's responses beside the rules: effects, sounds, music, fades), one per line,
# relative to src/.
list(APPEND MODULE_SOURCES
    feedback/DepthMusic.cpp
    feedback/FlashFade.cpp
    feedback/InterfaceSounds.cpp
    feedback/NextUnlockText.cpp
    feedback/PanelFades.cpp
    feedback/PlayerFeedback.cpp
)
