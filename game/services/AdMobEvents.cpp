/*
 * Defines the hub's static events and the raising calls, and lets one module follow full-screen
 * ads through FullscreenAdWatch. An Invoke call passes its arguments through Raise straight to the
 * listeners of its event. The watch holds three listener tokens between Start and Stop, and folds
 * the failed-to-show event into the close callback.
 */
#include "game/services/AdMobEvents.h"

engine::Event<const std::string&> AdMobEvents::OnAdLoaded;
engine::Event<const std::string&, const std::string&> AdMobEvents::OnAdLoadFailed;
engine::Event<const std::string&> AdMobEvents::OnAdOpened;
engine::Event<const std::string&> AdMobEvents::OnAdClosed;
engine::Event<const std::string&, const std::string&> AdMobEvents::OnAdFailedToShow;
engine::Event<const std::string&, const sdk::Reward&> AdMobEvents::OnUserEarnedReward;
engine::Event<const std::string&, int64_t, const std::string&, const std::string&,
              const std::string&>
    AdMobEvents::OnPaidEvent;

namespace {
// Forwards the arguments unchanged and does nothing for an event without listeners.
template <class E, class... A>
void Raise(E& event, A&&... args) {
  if (event.listenerCount() > 0) event.Invoke(std::forward<A>(args)...);
}
}  // namespace

void AdMobEvents::InvokeAdLoaded(const std::string& key) {
  Raise(OnAdLoaded, key);
}
void AdMobEvents::InvokeAdLoadFailed(const std::string& key, const std::string& message) {
  Raise(OnAdLoadFailed, key, message);
}
void AdMobEvents::InvokeAdOpened(const std::string& key) {
  Raise(OnAdOpened, key);
}
void AdMobEvents::InvokeAdClosed(const std::string& key) {
  Raise(OnAdClosed, key);
}
void AdMobEvents::InvokeAdFailedToShow(const std::string& key, const std::string& message) {
  Raise(OnAdFailedToShow, key, message);
}
void AdMobEvents::InvokeRewarded(const std::string& key, const sdk::Reward& reward) {
  Raise(OnUserEarnedReward, key, reward);
}
void AdMobEvents::InvokePaidEvent(const std::string& key, int64_t micros,
                                  const std::string& currency, const std::string& adSource,
                                  const std::string& adUnitId) {
  Raise(OnPaidEvent, key, micros, currency, adSource, adUnitId);
}

void FullscreenAdWatch::Start(std::function<void(const std::string&)> onOpened,
                              std::function<void(const std::string&)> onClosed) {
  // Drops the earlier listeners first, so a second Start replaces them and no event is heard
  // twice.
  Stop();
  opened_ = AdMobEvents::OnAdOpened.AddListener(std::move(onOpened));
  // Passed as a copy because the failure listener below needs the same callback. If "interstitial"
  // fails to show, that listener drops the message and calls it with "interstitial", just as a
  // close would.
  closed_ = AdMobEvents::OnAdClosed.AddListener(onClosed);
  failed_ = AdMobEvents::OnAdFailedToShow.AddListener(
      [onClosed](const std::string& key, const std::string&) { onClosed(key); });
}

// The owner must call this before anything its callbacks capture goes away; the hub's events are
// static and outlive the modules.
void FullscreenAdWatch::Stop() {
  AdMobEvents::OnAdOpened.RemoveListener(opened_);
  AdMobEvents::OnAdClosed.RemoveListener(closed_);
  AdMobEvents::OnAdFailedToShow.RemoveListener(failed_);
  opened_ = closed_ = failed_ = 0;
}
