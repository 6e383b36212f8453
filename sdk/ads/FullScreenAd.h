#pragma once
// Full-screen ads: app-open, interstitial, rewarded and rewarded interstitial. Load one for an
// ad-unit id; the completion callback gets the ad or an error in a later frame. Show it once;
// its events (opened, closed, failed to show, paid) arrive in later frames as well. On the
// desktop a shown ad is an overlay with its format's name, a countdown and a close button;
// a rewarded ad grants its reward only when it runs to the end.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  /// True while the ad is loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  /// Releases the ad: no event of it is raised any more, even of a show in progress.
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  AdFormat format() const { return format_; }
  const std::string& GetAdUnitID() const { return adUnitId_; }
  /// Returns the response information, or null when the network gave none.
  const ResponseInfo* GetResponseInfo() const { return info_ ? &*info_ : nullptr; }
  /// Returns the request the ad was loaded with.
  const AdRequest& request() const { return request_; }

  engine::Event<> onAdFullScreenContentOpened;
  engine::Event<> onAdFullScreenContentClosed;
  engine::Event<const AdError&> onAdFullScreenContentFailed;
  engine::Event<const AdValue&> onAdPaid;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId, AdRequest request);
  /// Shows the ad; onReward (rewarded formats) runs when it is watched to the end.
  void ShowWith(std::function<void(const Reward&)> onReward);
  /// Loads an ad of type T in a later frame.
  template <class T>
  static void LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<T>, std::optional<AdError>)> onLoaded);

 private:
  static void LoadAny(
      AdFormat format, const std::string& adUnitId, const AdRequest& request,
      std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded,
      std::function<std::shared_ptr<FullScreenAd>()> make);
  void Fail(const AdError& error);

  AdFormat format_;
  std::string adUnitId_;
  AdRequest request_;
  std::optional<ResponseInfo> info_;
  bool shown_ = false;
  bool destroyed_ = false;
};

template <class T>
void FullScreenAd::LoadAs(
    AdFormat format, const std::string& adUnitId, const AdRequest& request,
    std::function<void(std::shared_ptr<T>, std::optional<AdError>)> onLoaded) {
  LoadAny(
      format, adUnitId, request,
      [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad,
                                       std::optional<AdError> error) {
        if (onLoaded) onLoaded(std::static_pointer_cast<T>(ad), std::move(error));
      },
      [adUnitId, request] { return std::shared_ptr<FullScreenAd>(new T(adUnitId, request)); });
}

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  /// Loads an interstitial; the callback runs once, in a later frame.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(onLoaded));
  }
  void Show() { ShowWith(nullptr); }

 private:
  friend class FullScreenAd;
  InterstitialAd(std::string unit, AdRequest request)
      : FullScreenAd(AdFormat::Interstitial, std::move(unit), std::move(request)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
  /// Loads an app-open ad; the callback runs once, in a later frame.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(onLoaded));
  }
  void Show() { ShowWith(nullptr); }

 private:
  friend class FullScreenAd;
  AppOpenAd(std::string unit, AdRequest request)
      : FullScreenAd(AdFormat::AppOpen, std::move(unit), std::move(request)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  /// Loads a rewarded ad; the callback runs once, in a later frame.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(onLoaded));
  }
  /// Shows the ad; onReward runs (before the close) only when it is watched to the end.
  void Show(std::function<void(const Reward&)> onReward) { ShowWith(std::move(onReward)); }

 private:
  friend class FullScreenAd;
  RewardedAd(std::string unit, AdRequest request)
      : FullScreenAd(AdFormat::Rewarded, std::move(unit), std::move(request)) {}
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
  /// Loads a rewarded interstitial; the callback runs once, in a later frame.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    LoadAs<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId, request,
                                   std::move(onLoaded));
  }
  /// Shows the ad; onReward runs (before the close) only when it is watched to the end.
  void Show(std::function<void(const Reward&)> onReward) { ShowWith(std::move(onReward)); }

 private:
  friend class FullScreenAd;
  RewardedInterstitialAd(std::string unit, AdRequest request)
      : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unit), std::move(request)) {}
};

}  // namespace sdk
