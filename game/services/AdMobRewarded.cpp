/*
 * Configures the shared full-screen module for rewarded ads, including a log text for a declined
 * reward.
 */
#include "game/services/AdMobRewarded.h"

AdMobRewarded::AdMobRewarded()
    : AdMobFormatModule(
          sdk::AdFormat::Rewarded,
          {"[AdMobRewarded]", "Requesting rewarded ad...", "✅ Loaded.", "Not ready, reloading...",
           "Closed.", "User declined reward.", "❌ Failed to show: ", true},
          false) {}
