# Sources of feedback/ (the game's responses beside the rules: effects, sounds, music, fades), one per line,
# relative to src/.
list(APPEND MODULE_SOURCES
    feedback/BestDepthRing.cpp
    feedback/Buzzes.cpp
    feedback/DepthMusic.cpp
    feedback/FireballPointer.cpp
    feedback/FlashFade.cpp
    feedback/GameOverGoals.cpp
    feedback/InterfaceSounds.cpp
    feedback/LevelAnnouncer.cpp
    feedback/LandingImpact.cpp
    feedback/LandingRing.cpp
    feedback/NextUnlockText.cpp
    feedback/PadChargeFlow.cpp
    feedback/PanelFades.cpp
    feedback/PlayerFeedback.cpp
)
