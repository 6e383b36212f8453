/*
 * Supplies the interstitial format and its log texts to the shared full-screen module, and wraps a
 * single close callback into that module's callback set.
 */
#include "game/services/AdMobInterstitial.h"

// The null text fills the slot of the declined-reward message.
AdMobInterstitial::AdMobInterstitial()
    : AdMobFormatModule(sdk::AdFormat::Interstitial,
                        {"[AdMobInterstitial]", "Loading...", "✅ Loaded", "Not ready, loading...",
                         "Closed.", nullptr, "❌ Failed to show: ", true},
                        false) {}

void AdMobInterstitial::ShowInterstitial(std::function<void()> onClosed) {
  ShowCallbacks callbacks;
  // An empty close callback still marks the show as the interstitial's.
  callbacks.closed = onClosed ? std::move(onClosed) : [] {};
  ShowWithCallbacks(std::move(callbacks));
}
