# Sources of platform/ads/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/ads/LocalInterstitialAds.cpp
    platform/ads/ManualInterstitialAds.cpp
    platform/ads/PacedInterstitialAds.cpp
)
