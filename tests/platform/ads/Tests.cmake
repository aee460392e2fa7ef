# Tests of platform/ads/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    platform/ads/LocalInterstitialAdsTest.cpp
    platform/ads/ManualInterstitialAdsTest.cpp
    platform/ads/PacedInterstitialAdsTest.cpp
)
