/*
 * Assembles the ad objects as children of one "AdLayer" object and hands the policy pointers to
 * the consent manager and the five format modules. The order of the AddComponent calls is part of
 * the behaviour, because the ready-signal listeners run in that order. The game manager receives
 * the policy last, once its references are filled in.
 */
#include "game/scenes/AdLayerTemplate.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/services/AdMobAppOpen.h"
#include "game/services/AdMobBanner.h"
#include "game/services/AdMobInitializer.h"
#include "game/services/AdMobInterstitial.h"
#include "game/services/AdMobRewarded.h"
#include "game/services/AdMobRewardedInterstitial.h"
#include "game/services/AdsOnPaidEvents.h"
#include "game/services/ConsentManager.h"
#include "game/services/MyAdsManager.h"

namespace scenes {

void BuildAdLayer(engine::GameObject& root, GameManager& gm) {
  engine::GameObject* layer = engine::GameObject::Create("AdLayer", &root.transform());
  auto child = [layer](const char* name) {
    return engine::GameObject::Create(name, &layer->transform());
  };
  // The policy and the modules listen for the ads service's ready signal before the consent
  // flow can end; they run in this order when it arrives.
  auto* policy = child("AdsManager")->AddComponent<MyAdsManager>();
  policy->consentManagerRef = child("Consent")->AddComponent<ConsentManager>();
  // The policy gets no reference to this component, nor to the paid-event component below; both
  // only need to exist in the layer.
  child("AdsInitializer")->AddComponent<AdMobInitializer>();
  policy->appOpenAdRef = child("AppOpen")->AddComponent<AdMobAppOpen>();
  policy->bannerAdRef = child("Banner")->AddComponent<AdMobBanner>();
  policy->interstitialAdRef = child("Interstitial")->AddComponent<AdMobInterstitial>();
  policy->rewardedAdRef = child("Rewarded")->AddComponent<AdMobRewarded>();
  policy->rewardedInterstitialAdRef =
      child("RewardedInterstitial")->AddComponent<AdMobRewardedInterstitial>();
  child("PaidEvents")->AddComponent<AdsOnPaidEvents>();
  gm.myAdsManager = policy;
}

}  // namespace scenes
