/*
 * Configures the shared full-screen module for rewarded interstitials, passing null for the log
 * texts it does not supply.
 */
#include "game/services/AdMobRewardedInterstitial.h"

AdMobRewardedInterstitial::AdMobRewardedInterstitial()
    : AdMobFormatModule(sdk::AdFormat::RewardedInterstitial,
                        {"[AdMobRewardedInterstitial]", "Loading...", "✅ Loaded", nullptr, nullptr,
                         nullptr, nullptr, true},
                        false) {}
